#pragma once
// The filter and sort dialogs as the view's Function commands open them: modal, made anew for
// each use, on the program's one document and view.

#include "analyser/views/ViewDialogLink.h"

class CVeskDoc;
class CVeskView;

class ViewDialogs : public ViewDialogLink {
public:
    // Dialogs on `doc` shown in `view`; both outlive this object.
    ViewDialogs(CVeskDoc& doc, CVeskView& view) : m_doc(doc), m_view(view) {}

    void RunFilterDialog() override;
    void RunSortDialog() override;

private:
    CVeskDoc& m_doc;
    CVeskView& m_view;
};
