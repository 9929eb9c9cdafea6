#pragma once
// The file-open and file-save dialogs of all code, and the hook that lets tests answer them.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

enum class FileDialogMode { Open, Save };

/// One file dialog as it is shown.
struct FileDialogRequest {
    QPointer<QWidget> owner;
    FileDialogMode mode = FileDialogMode::Open;
    QString caption;       ///< empty: the toolkit's own title
    QString filter;        ///< Qt form, converted by ToQtFileFilter
    QString defaultSuffix; ///< without dot, from ToDefaultSuffix; empty for none
    QString fileName;      ///< initial file name
};

/// Shows a file dialog and returns the chosen path, or an empty string for Cancel.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

/// Routes every later GetOpenFileName/GetSaveFileName to handler and returns the handler it
/// replaces (empty for the real dialog); an empty handler restores the real dialog. UI thread.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

/// Modal dialog for choosing an existing file. filter is in either form ToQtFileFilter reads;
/// defaultExtension ("axf", ".axf" or "*.axf") is appended to a typed name without one.
/// Returns the absolute path chosen, or an empty string when the user cancels. UI thread only.
QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& defaultExtension = {}, const QString& fileName = {});

/// As GetOpenFileName for a file to write; asks before replacing an existing file. A name typed
/// without an extension takes that of the filter the user selected (SuffixOfNameFilter), or
/// defaultExtension while the first filter is selected or the filter names none.
QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& defaultExtension = {}, const QString& fileName = {});

/// A filter in the "|"-separated form ("DFU file(*.HEX, *.BIN)|*.HEX;*.BIN|All(*.*)|*.*||":
/// pairs of description and ";"-separated patterns) as a Qt filter ("DFU file(*.HEX, *.BIN)
/// (*.HEX *.BIN);;All(*.*) (*)"), blanks around parts trimmed and "*.*" meaning every file. A
/// filter without "|" is taken as Qt form and returned unchanged; a description without
/// patterns is dropped.
QString ToQtFileFilter(const QString& filter);

/// The extension of a Qt name filter's first pattern: "txt File (*.txt) (*.txt)" gives "txt";
/// empty when that pattern is no plain "*.ext" ("*", "*.*", "data*").
QString SuffixOfNameFilter(const QString& nameFilter);

/// A default extension without leading "*" and ".": "*.axf" and ".axf" give "axf".
QString ToDefaultSuffix(const QString& extension);

} // namespace platform
