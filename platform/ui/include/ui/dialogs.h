#pragma once
// File and printer dialogs as the platform's components; they ask through the
// message service.

#include <QObject>
#include <QString>

class QPrinter;

namespace ui {
class FileDialog : public QObject {
    Q_OBJECT
public:
    explicit FileDialog(QObject* owner = nullptr) : QObject(owner) {}
    QString Title, Filter, DefaultExt, FileName, InitialDir;
};
}  // namespace ui

class TOpenDialog : public ui::FileDialog {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TOpenDialog")
public:
    using FileDialog::FileDialog;
    bool Execute();
};

class TSaveDialog : public ui::FileDialog {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TSaveDialog")
public:
    using FileDialog::FileDialog;
    // A name chosen without an extension gets DefaultExt appended.
    bool Execute();
};

class TPrintDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TPrintDialog")
public:
    explicit TPrintDialog(QObject* owner = nullptr) : QObject(owner) {}
    QPrinter* Printer = nullptr;
    bool Execute();
};
