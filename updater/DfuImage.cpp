#include "updater/DfuImage.h"

#include "updater/CDfuDevice.h"

#include <QFile>
#include <QIODevice>

std::size_t MaxDfuImageFileSize() {
    return DFU_MAX_BLOCKS * DFU_BLOCK_SIZE - 1;
}

DfuImageLoad LoadDfuImage(QIODevice& file, CDfuDevice& device) {
    device.SetBlockCount(0);
    device.ClearImage();
    std::uint32_t blocks = 0;
    for (;;) {
        if (blocks == DFU_MAX_BLOCKS) {
            device.ClearImage();
            return DfuImageLoad::TooLarge;
        }
        const auto block = device.Block(blocks);
        const qint64 read = file.read(reinterpret_cast<char*>(block.data()), DFU_BLOCK_SIZE);
        if (read < 0) {
            device.ClearImage();
            return DfuImageLoad::ReadFailed;
        }
        ++blocks;
        if (read < static_cast<qint64>(DFU_BLOCK_SIZE)) {
            break;
        }
    }
    device.SetBlockCount(blocks);
    device.ComputeBlockCrcs();
    return DfuImageLoad::Loaded;
}

DfuImageFileCheck CheckDfuImageFile(const QString& path, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        reason = file.errorString();
        return DfuImageFileCheck::CannotOpen;
    }
    return file.size() > static_cast<qint64>(MaxDfuImageFileSize()) ? DfuImageFileCheck::TooLarge
                                                                    : DfuImageFileCheck::Usable;
}
