/*
 * Turns calls such as MessageDlg(), InputQuery() and the file dialogs into a PromptRequest, passes
 * it to the current message service and hands back the result code or text. The Qt services here
 * show real dialogs and run modal forms in an event loop; others can be set in their place. For a
 * modal form, run() opens the window and waits in the loop, while resultSet() queues a check that
 * closes the form and quits that loop. Functions that return a text through a reference change it
 * only when the prompt was accepted.
 */
#include "ui/services.h"

#include "ui/dialogs.h"
#include "ui/form.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QCheckBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace ui {

const char* promptName(Prompt kind) {
    switch (kind) {
    case Prompt::Message:
        return "message";
    case Prompt::Information:
        return "information";
    case Prompt::Warning:
        return "warning";
    case Prompt::Error:
        return "error";
    case Prompt::Question:
        return "question";
    case Prompt::Custom:
        return "custom message";
    case Prompt::Box:
        return "message box";
    case Prompt::Input:
        return "input";
    case Prompt::OpenFile:
        return "open-file dialog";
    case Prompt::SaveFile:
        return "save-file dialog";
    case Prompt::Folder:
        return "folder dialog";
    case Prompt::Printer:
        return "printer dialog";
    }
    return "prompt";
}

QString qtFilter(const QString& platformFilter) {
    const QStringList parts = platformFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString name = parts[i];
        // The name often repeats its patterns already: "Excel XLSX (*.xlsx)".
        out << (name.contains('(') ? name.left(name.indexOf('(')).trimmed() : name) + " (" + patterns + ")";
    }
    return out.join(";;");
}

namespace {

struct ButtonDef {
    TMsgDlgBtn button;
    const char* caption;
    int result;
    QMessageBox::ButtonRole role;
};

// The order counts: buttons are added in it, and the first one asked for is the default when there
// is neither OK nor Yes. Captions are UTF-8 and have to be read with QString::fromUtf8().
const ButtonDef kButtons[] = {
    {mbYes, "&Sim", mrYes, QMessageBox::YesRole},
    {mbNo, "&Não", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancelar", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Anular", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "&Repetir", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "&Ignorar", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "&Todos", mrAll, QMessageBox::AcceptRole},
    {mbNoToAll, "N&ão para Todos", mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, "Sim para T&odos", mrYesToAll, QMessageBox::YesRole},
    {mbHelp, "A&juda", mrNone, QMessageBox::HelpRole},
};

// A modal window goes first, so that the new dialog belongs to the window the user can reach. The
// result may be null, and the dialog then has no parent.
QWidget* activeParent() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

QString appTitle() {
    QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

QMessageBox::Icon iconOf(Prompt kind) {
    switch (kind) {
    case Prompt::Warning:
        return QMessageBox::Warning;
    case Prompt::Error:
        return QMessageBox::Critical;
    case Prompt::Information:
        return QMessageBox::Information;
    case Prompt::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// The request's own caption wins over the title of its kind; kinds without one take the
// application's.
QString captionOf(const PromptRequest& r) {
    if (!r.caption.isEmpty()) return r.caption;
    switch (r.kind) {
    case Prompt::Warning:
        return "Aviso";
    case Prompt::Error:
        return "Erro";
    case Prompt::Information:
        return "Informação";
    case Prompt::Question:
        return "Confirmação";
    default:
        return appTitle();
    }
}

// escapeResult is the answer when the box closes and the clicked button is none of those in the
// list.
int runBox(QMessageBox& box, const QList<std::pair<QAbstractButton*, int>>& results, int escapeResult) {
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    return escapeResult;
}

PromptAnswer messageDlg(const PromptRequest& r) {
    QMessageBox box(iconOf(r.kind), captionOf(r), r.text, QMessageBox::NoButton, activeParent());
    QList<std::pair<QAbstractButton*, int>> results;
    QAbstractButton* def = nullptr;
    QAbstractButton* escape = nullptr;
    int escapeResult = mrCancel;
    // No buttons means OK. QMessageBox would otherwise add a button of its own, which would be
    // missing from results.
    TMsgDlgButtons buttons = r.buttons ? r.buttons : TMsgDlgButtons(mbOK);
    for (const ButtonDef& b : kButtons) {
        if (!(buttons & b.button)) continue;
        QPushButton* pb = box.addButton(QString::fromUtf8(b.caption), b.role);
        results.append({pb, b.result});
        if (!def) def = pb;
    }
    // Default: OK, else Yes, else the first; Esc: Cancel, else No, else OK.
    for (const auto& [button, result] : results) {
        if (result == mrOk) def = button;
    }
    if (!(buttons & mbOK))
        for (const auto& [button, result] : results)
            if (result == mrYes) def = button;
    // Runs from the weakest choice to the strongest, as each match overwrites the one before: with
    // Yes, No and Cancel, escape is first No and then Cancel. With Yes alone nothing matches, and
    // escapeResult stays mrCancel.
    for (int wanted : {mrOk, mrNo, mrCancel})
        for (const auto& [button, result] : results)
            if (result == wanted) {
                escape = button;
                escapeResult = result;
            }
    if (def) box.setDefaultButton(static_cast<QPushButton*>(def));
    if (escape) box.setEscapeButton(escape);
    QCheckBox* caixa = nullptr;
    if (!r.checkBox.isEmpty()) {
        caixa = new QCheckBox(r.checkBox, &box);
        caixa->setMinimumWidth(300);
        caixa->setChecked(r.checked);
        box.setCheckBox(caixa);
    }
    if (r.height > 0) box.setMinimumHeight(r.height);
    PromptAnswer a{runBox(box, results, escapeResult), {}};
    // Without a check box the request's value goes back, so the caller's flag stays as it was.
    a.checked = caixa ? caixa->isChecked() : r.checked;
    return a;
}

// flags packs three fields, as in the Windows call: the lowest four bits choose the buttons, the
// next four the icon and the next four the default button.
PromptAnswer messageBox(const PromptRequest& r) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.flags & 0xF0) {
    case MB_ICONHAND:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONASTERISK:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, r.caption, r.text, QMessageBox::NoButton, activeParent());
    struct B {
        const char* caption;
        int id;
        QMessageBox::ButtonRole role;
    };
    QList<B> defs;
    switch (r.flags & 0xF) {
    case MB_OKCANCEL:
        defs = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Cancelar", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_ABORTRETRYIGNORE:
        defs = {{"&Anular", IDABORT, QMessageBox::RejectRole},
                {"&Repetir", IDRETRY, QMessageBox::AcceptRole},
                {"&Ignorar", IDIGNORE, QMessageBox::AcceptRole}};
        break;
    case MB_YESNOCANCEL:
        defs = {{"&Sim", IDYES, QMessageBox::YesRole},
                {"&Não", IDNO, QMessageBox::NoRole},
                {"Cancelar", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        defs = {{"&Sim", IDYES, QMessageBox::YesRole}, {"&Não", IDNO, QMessageBox::NoRole}};
        break;
    case MB_RETRYCANCEL:
        defs = {{"&Repetir", IDRETRY, QMessageBox::AcceptRole}, {"Cancelar", IDCANCEL, QMessageBox::RejectRole}};
        break;
    default:
        defs = {{"OK", IDOK, QMessageBox::AcceptRole}};
        break;
    }
    QList<std::pair<QAbstractButton*, int>> results;
    for (const B& b : defs) results.append({box.addButton(QString::fromUtf8(b.caption), b.role), b.id});
    // On a Yes/No box, 0x100 gives (0x100 & 0xF00) >> 8 = 1, so No is the default. An index past
    // the end is clamped: 3 on two buttons becomes 1. Each case above fills defs, so there is at
    // least one button.
    const int defIndex = qBound(0, (r.flags & 0xF00) >> 8, int(results.size()) - 1);
    box.setDefaultButton(static_cast<QPushButton*>(results[defIndex].first));
    int escapeResult = IDCANCEL;
    // Cancel is the escape button where there is one; a lone button takes that part too, so Esc on
    // an OK box answers IDOK.
    for (const auto& [button, id] : results)
        if (id == IDCANCEL || (results.size() == 1)) {
            box.setEscapeButton(button);
            escapeResult = id;
        }
    // There is no Cancel here, so closing without a choice counts as No.
    if ((r.flags & 0xF) == MB_YESNO) escapeResult = IDNO;
    return {runBox(box, results, escapeResult), {}};
}

PromptAnswer input(const PromptRequest& r) {
    QInputDialog d(activeParent());
    d.setWindowTitle(r.caption);
    d.setLabelText(r.text);
    d.setTextValue(r.value);
    d.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
    d.setOkButtonText("OK");
    d.setCancelButtonText("Cancelar");
    if (d.exec() == QDialog::Accepted) return {mrOk, d.textValue()};
    return {mrCancel, {}};
}

// Saving accepts any name, while opening asks for a file that exists. Closing with OK but without
// a file counts as cancelled.
PromptAnswer fileDialog(const PromptRequest& r) {
    QFileDialog d(activeParent(), r.caption, r.initialDir, qtFilter(r.filter));
    const bool save = r.kind == Prompt::SaveFile;
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt would ask about the name as chosen, before TSaveDialog::Execute() adds the default
    // extension; with this option it does not ask about overwriting.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog is used, which shows the label texts set below.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::Accept, save ? "&Salvar" : "&Abrir");
    d.setLabelText(QFileDialog::Reject, "Cancelar");
    d.setLabelText(QFileDialog::FileName, "&Nome:");
    d.setLabelText(QFileDialog::FileType, "&Tipo:");
    d.setLabelText(QFileDialog::LookIn, "&Examinar:");
    if (!r.value.isEmpty()) d.selectFile(r.value);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {mrCancel, {}};
    return {mrOk, d.selectedFiles().first()};
}

// The dialog starts in the folder given as value, or in initialDir when that is empty. Qt returns
// an empty name on Cancel.
PromptAnswer folderDialog(const PromptRequest& r) {
    QString dir = QFileDialog::getExistingDirectory(activeParent(), r.caption,
                                                    r.value.isEmpty() ? r.initialDir : r.value);
    return dir.isEmpty() ? PromptAnswer{mrCancel, {}} : PromptAnswer{mrOk, dir};
}

// The choices are written into the caller's printer. Without one they go to a local printer and
// are lost, and only OK or Cancel comes back.
PromptAnswer printerDialog(const PromptRequest& r) {
    QPrinter fallback;
    QPrintDialog d(r.printer ? r.printer : &fallback, activeParent());
    return {d.exec() == QDialog::Accepted ? mrOk : mrCancel, {}};
}

class QtMessages : public MessageService {
public:
    PromptAnswer ask(const PromptRequest& r) override {
        switch (r.kind) {
        case Prompt::Message: {
            // A copy with OK alone, whatever buttons the request carries.
            PromptRequest m = r;
            m.buttons = mbOK;
            return messageDlg(m);
        }
        case Prompt::Information:
        case Prompt::Warning:
        case Prompt::Error:
        case Prompt::Question:
        case Prompt::Custom:
            return messageDlg(r);
        case Prompt::Box:
            return messageBox(r);
        case Prompt::Input:
            return input(r);
        case Prompt::OpenFile:
        case Prompt::SaveFile:
            return fileDialog(r);
        case Prompt::Folder:
            return folderDialog(r);
        case Prompt::Printer:
            return printerDialog(r);
        }
        return {};
    }
};

// Each run() has its own loop on the stack, so modal forms can nest. The form holds a pointer to
// the loop, which has to be cleared on every way out that leaves the form alive.
class QtModal : public ModalService {
public:
    int run(TForm& form) override {
        QEventLoop loop;
        QPointer<TForm> guard(&form);
        // Through this pointer the queued check, Free() and the form's destructor end the loop.
        form.setModalLoop(&loop);
        try {
            form.beginModal();
        } catch (...) {
            // The loop never ran: the form must not keep pointing at it.
            if (guard) form.setModalLoop(nullptr);
            throw;
        }
        // A result set while showing is handled by the queued check in the loop.
        loop.exec(QEventLoop::DialogExec);
        // The form was deleted while the loop ran, so there is no result left to read.
        if (!guard) return mrCancel;
        form.setModalLoop(nullptr);
        return form.ModalResult;
    }
    // An assignment to ModalResult leads here, often from inside a handler of the form. Queuing
    // the check lets that handler finish before the form closes.
    void resultSet(TForm& form) override {
        QPointer<TForm> f(&form);
        QMetaObject::invokeMethod(
            &form,
            [f] {
                // Things may have changed since the check was queued: the form may be gone, its
                // modal showing over, or its result cleared by a refused close.
                if (!f || !f->Modal() || !f->modalLoop() || f->ModalResult == mrNone) return;
                bool ended = false;
                ui::guarded(f.data(), [&] { ended = f->endModal(); });
                // f is tested again because the close handlers may have deleted the form. After a
                // refusal ended is false and the loop goes on.
                if (ended && f && f->modalLoop()) f->modalLoop()->quit();
            },
            Qt::QueuedConnection);
    }
};

// Null stands for the Qt service, which is then built on first use.
MessageService* g_messages = nullptr;
ModalService* g_modal = nullptr;

}  // namespace

MessageService& qtMessages() {
    static QtMessages service;
    return service;
}

ModalService& qtModal() {
    static QtModal service;
    return service;
}

MessageService& messages() { return g_messages ? *g_messages : qtMessages(); }
ModalService& modal() { return g_modal ? *g_modal : qtModal(); }

// Returns the former pointer as stored, null for the Qt service, so passing it back restores the
// earlier state. The service is not owned and has to live as long as it is set.
MessageService* setMessageService(MessageService* service) {
    MessageService* old = g_messages;
    g_messages = service;
    return old;
}

ModalService* setModalService(ModalService* service) {
    ModalService* old = g_modal;
    g_modal = service;
    return old;
}

}  // namespace ui

using ui::Prompt;
using ui::PromptRequest;

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    PromptRequest r;
    switch (type) {
    case mtWarning:
        r.kind = Prompt::Warning;
        break;
    case mtError:
        r.kind = Prompt::Error;
        break;
    case mtInformation:
        r.kind = Prompt::Information;
        break;
    case mtConfirmation:
        r.kind = Prompt::Question;
        break;
    case mtCustom:
        r.kind = Prompt::Custom;
        break;
    }
    r.text = text;
    r.buttons = buttons;
    return ui::messages().ask(r).result;
}

// checked works both ways: it gives the box its first state and takes over the state in the
// answer, whichever button was used.
int MessageDlgCheckBox(const QString& text, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                       const QString& checkBox, bool& checked, int height) {
    PromptRequest r;
    r.kind = type == mtWarning       ? Prompt::Warning
             : type == mtError       ? Prompt::Error
             : type == mtInformation ? Prompt::Information
             : type == mtCustom      ? Prompt::Custom
                                     : Prompt::Question;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    r.checkBox = checkBox;
    r.checked = checked;
    r.height = height;
    const ui::PromptAnswer a = ui::messages().ask(r);
    checked = a.checked;
    return a.result;
}

void ShowMessage(const QString& text) {
    PromptRequest r;
    r.kind = Prompt::Message;
    r.text = text;
    ui::messages().ask(r);
}

// Cancel gives the default value, so the caller cannot tell it from an unchanged text;
// InputQuery() keeps the two apart.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

namespace {

// A prompt answered with a text (input, file or folder); false when cancelled
// (for files and folders also when no name came back).
bool askForText(const PromptRequest& r, QString& value) {
    ui::PromptAnswer a = ui::messages().ask(r);
    // An empty text is a valid answer to an input, but not to a file or folder dialog. value is
    // left alone on failure, so callers keep what they passed in.
    if (a.result != mrOk || (r.kind != Prompt::Input && a.text.isEmpty())) return false;
    value = a.text;
    return true;
}

PromptRequest textRequest(Prompt kind, const QString& caption, const QString& value) {
    PromptRequest r;
    r.kind = kind;
    r.caption = caption;
    r.value = value;
    return r;
}

}  // namespace

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    PromptRequest r = textRequest(Prompt::Input, caption, value);
    r.text = prompt;
    return askForText(r, value);
}

// directory is both the folder to start in and the result. The Qt service uses root only when
// directory is empty.
bool SelectDirectory(const QString& caption, const QString& root, QString& directory) {
    PromptRequest r = textRequest(Prompt::Folder, caption, directory);
    r.initialDir = root;
    return askForText(r, directory);
}

QString ui::chooseFolder(const QString& caption) {
    QString folder;
    return SelectDirectory(caption, {}, folder) ? folder : QString();
}

// Returns ID codes such as IDYES, not the mr codes that MessageDlg() gives.
int TApplication::MessageBox(const QString& text, const QString& caption, int flags) const {
    PromptRequest r;
    r.kind = Prompt::Box;
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    return ui::messages().ask(r).result;
}

// Pending events are handled inside this call, so other handlers can run, and a form waiting in
// Release() can be deleted, before it returns.
void TApplication::ProcessMessages() const { QCoreApplication::processEvents(); }

QString TApplication::Title() const { return QGuiApplication::applicationDisplayName(); }

void TApplication::setTitle(const QString& title) const { QGuiApplication::setApplicationDisplayName(title); }

namespace {

// Only builds the request; fileName gives the name to start with and receives the chosen one.
bool fileDialog(Prompt kind, const QString& title, const QString& filter, const QString& initialDir,
                QString& fileName) {
    PromptRequest r = textRequest(kind, title, fileName);
    r.filter = filter;
    r.initialDir = initialDir;
    return askForText(r, fileName);
}

}  // namespace

bool TOpenDialog::Execute() { return fileDialog(Prompt::OpenFile, Title, Filter, InitialDir, FileName); }

bool TSaveDialog::Execute() {
    if (!fileDialog(Prompt::SaveFile, Title, Filter, InitialDir, FileName)) return false;
    // Added only when the name has no extension: with DefaultExt "csv", both "report" and
    // "report." become "report.csv", and "report.txt" stays.
    if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty()) {
        if (!FileName.endsWith('.')) FileName += '.';
        FileName += DefaultExt;
    }
    return true;
}

// The choices are made on Printer itself, so only acceptance is returned.
bool TPrintDialog::Execute() {
    PromptRequest r;
    r.kind = Prompt::Printer;
    r.printer = Printer;
    return ui::messages().ask(r).result == mrOk;
}
