#include "platform/dialog/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace platform {

namespace {

FileDialogHandler& installedHandler() {
    static FileDialogHandler handler;
    return handler;
}

bool isBarSeparatedFilter(const QString& filter) {
    return filter.contains(u'|');
}

QString toQtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& part : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty()) {
            result.append(pattern == u"*.*" ? QStringLiteral("*") : pattern);
        }
    }
    return result.join(u' ');
}

QString showRealDialog(const FileDialogRequest& request, bool hideFilterDetails) {
    QFileDialog dialog(request.owner.data(), request.caption, QString(), request.filter);
    const bool open = request.mode == FileDialogMode::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, hideFilterDetails);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!open) {
        // A typed name without an extension takes the one of the filter the user picked. The
        // dialog names the filter as shown, its patterns perhaps hidden: the full one is found
        // by that start.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &request](const QString& shown) {
                QString suffix;
                for (const QString& nameFilter : request.filter.split(QStringLiteral(";;"))) {
                    if (nameFilter.startsWith(shown)) {
                        suffix = SuffixOfNameFilter(nameFilter);
                        break;
                    }
                }
                dialog.setDefaultSuffix(suffix.isEmpty() ? request.defaultSuffix : suffix);
            });
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

QString runFileDialog(FileDialogMode mode, QWidget* owner, const QString& caption,
                      const QString& filter, const QString& defaultExtension,
                      const QString& fileName) {
    const FileDialogRequest request{
        owner, mode, caption, ToQtFileFilter(filter), ToDefaultSuffix(defaultExtension), fileName};
    if (const FileDialogHandler& handler = installedHandler()) {
        return handler(request);
    }
    // Descriptions in the "|" form already name their patterns; do not show them twice.
    return showRealDialog(request, isBarSeparatedFilter(filter));
}

} // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(installedHandler(), std::move(handler));
}

QString ToQtFileFilter(const QString& filter) {
    if (!isBarSeparatedFilter(filter)) {
        return filter;
    }
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns = toQtPatterns(parts.at(i + 1));
        if (description.isEmpty() && patterns.isEmpty()) {
            break; // the closing "||"
        }
        if (!patterns.isEmpty()) {
            filters.append(QStringLiteral("%1 (%2)").arg(description, patterns));
        }
    }
    return filters.join(QStringLiteral(";;"));
}

QString SuffixOfNameFilter(const QString& nameFilter) {
    // The patterns stand in the last parentheses, as Qt reads a name filter.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    const QString patterns =
        open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    const QString first = patterns.split(u' ', Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString suffix = first.mid(2);
    const bool plain = !suffix.isEmpty() && !suffix.contains(u'*') && !suffix.contains(u'?') &&
                       !suffix.contains(u'[');
    return plain ? suffix : QString();
}

QString ToDefaultSuffix(const QString& extension) {
    QString suffix = extension.trimmed();
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.')) {
        suffix.remove(0, 1);
    }
    return suffix;
}

QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& defaultExtension, const QString& fileName) {
    return runFileDialog(FileDialogMode::Open, owner, caption, filter, defaultExtension, fileName);
}

QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& defaultExtension, const QString& fileName) {
    return runFileDialog(FileDialogMode::Save, owner, caption, filter, defaultExtension, fileName);
}

} // namespace platform
