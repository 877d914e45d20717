#pragma once
// The message and modal services. Every prompt (message boxes, questions,
// input boxes, file, folder and printer dialogs) and every modal showing of a
// form goes through them; tests replace both with a script.

#include "ui/consts.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class TForm;

namespace ui {

enum class Prompt {
    Message,  // ShowMessage
    Information,  // MessageDlg mtInformation
    Warning,  // MessageDlg mtWarning
    Error,  // MessageDlg mtError, and the default exception box
    Question,  // MessageDlg mtConfirmation
    Custom,  // MessageDlg mtCustom
    Box,  // Application.MessageBox
    Input,  // InputBox / InputQuery
    OpenFile,
    SaveFile,
    Folder,
    Printer,
};

const char* promptName(Prompt kind);

struct PromptRequest {
    Prompt kind = Prompt::Message;
    QString caption;  // window title; file dialogs: their title
    QString text;  // message or input prompt
    TMsgDlgButtons buttons = mbOK;  // MessageDlg
    int flags = MB_OK;  // MessageBox
    QString value;  // input: initial value; files: initial file name; folder: start
    bool password = false;  // input: hide the typed text
    QString filter;  // files: "Text (*.txt)|*.TXT|All (*.*)|*.*"
    QString initialDir;
    QPrinter* printer = nullptr;
    QString checkBox;  // a check box under the text with this caption; empty: none
    bool checked = false;  // the box's state when the prompt opens
    int height = 0;  // the dialog's height in pixels; 0: as its content asks
};

struct PromptAnswer {
    int result = mrCancel;  // modal result, or ID... for MessageBox
    QString text;  // input text, chosen file or folder
    bool checked = false;  // the check box's state when answered
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

class ModalService {
public:
    virtual ~ModalService() = default;
    // Shows the form modally and returns its modal result.
    virtual int run(TForm& form) = 0;
    // The form's ModalResult became non-zero while it is shown modally.
    virtual void resultSet(TForm& form) = 0;
};

MessageService& messages();
ModalService& modal();
// Replace the services; nullptr restores the Qt implementations. Return the previous one.
MessageService* setMessageService(MessageService* service);
ModalService* setModalService(ModalService* service);

// Qt's standard implementations.
MessageService& qtMessages();
ModalService& qtModal();

// Platform dialog filter "Name|*.a;*.b|Name2|*.c" as Qt's "Name (*.a *.b);;Name2 (*.c)".
QString qtFilter(const QString& platformFilter);

}  // namespace ui

// The platform's routines over the message service.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// A question with a check box under its text: `checked` gives the box's
// state when it opens and takes it when answered.
int MessageDlgCheckBox(const QString& text, const QString& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                       const QString& checkBox, bool& checked, int height = 0);
void ShowMessage(const QString& text);
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
bool SelectDirectory(const QString& caption, const QString& root, QString& directory);
namespace ui {
// A folder chosen through the folder dialog; empty when cancelled.
QString chooseFolder(const QString& caption);
}  // namespace ui

class TApplication {
public:
    // Text first, then caption, as the platform's routine; answers IDOK, IDYES...
    int MessageBox(const QString& text, const QString& caption, int flags = MB_OK) const;
    // Lets pending events run.
    void ProcessMessages() const;
    QString Title() const;
    void setTitle(const QString& title) const;
};
inline const TApplication Application{};
