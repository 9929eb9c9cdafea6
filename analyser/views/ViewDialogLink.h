#pragma once
// The modal dialogs that the view's Function commands open. They live in a room above the view,
// which implements this and hands it to the view.

class ViewDialogLink {
public:
    virtual ~ViewDialogLink() = default;
    // Runs the filter dialog modally; it lives only for that run.
    virtual void RunFilterDialog() = 0;
    // Runs the sort dialog modally; it lives only for that run.
    virtual void RunSortDialog() = 0;
};
