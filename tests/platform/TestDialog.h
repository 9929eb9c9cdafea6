#pragma once
// A template dialog whose data exchange a test supplies, counting the hooks it passes.
#include "platform/dialog/TemplateDialog.h"

#include <functional>
#include <utility>

namespace vesk_test {

class TestDialog : public platform::TemplateDialog {
public:
    explicit TestDialog(platform::DialogTemplate dialogTemplate)
        : TemplateDialog(std::move(dialogTemplate)) {}

    std::function<void(platform::DataExchange&)> exchange;
    int initCount = 0;
    int okCount = 0;
    int closeCount = 0;

protected:
    bool OnInitDialog() override {
        ++initCount;
        return TemplateDialog::OnInitDialog();
    }
    void DoDataExchange(platform::DataExchange& dx) override {
        if (exchange) {
            exchange(dx);
        }
    }
    void OnOK() override {
        ++okCount;
        TemplateDialog::OnOK();
    }
    void OnClose() override {
        ++closeCount;
        TemplateDialog::OnClose();
    }
};

} // namespace vesk_test
