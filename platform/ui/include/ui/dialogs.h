#pragma once
// File and printer dialogs as the platform's components; they ask through the
// message service.

#include <QObject>
#include <QString>

class QPrinter;

class TOpenDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TOpenDialog")
public:
    explicit TOpenDialog(QObject* owner = nullptr) : QObject(owner) {}
    QString Title, Filter, DefaultExt, FileName, InitialDir;
    bool Execute();
};

class TSaveDialog : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TSaveDialog")
public:
    explicit TSaveDialog(QObject* owner = nullptr) : QObject(owner) {}
    QString Title, Filter, DefaultExt, FileName, InitialDir;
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
