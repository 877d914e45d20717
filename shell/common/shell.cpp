#include "shell/common/shell.h"

#include "framework/data_module/data_module_library.h"
#include "framework/errors/erro.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/query.h>
#include <hostdb/clock.h>
#include <ui/guard.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace shell {

namespace {

bool started_ = false;
QPointer<QWidget> application_;
Clock clock_;

// Frees a global form after clearing its global.
template <class T>
void freeGlobal(T*& global) {
    T* form = global;
    global = nullptr;
    if (form) form->Free();
}

// The application object goes with the library, which stays mapped until the
// process ends; without a QApplication any more its widgets cannot be freed
// and are left to the end of the process.
struct Unload {
    ~Unload() {
        if (application_ && QCoreApplication::instance()) delete application_.data();
    }
} unload;

}  // namespace

void start(const StartUp& startUp) {
    if (started_) return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("The plug-in needs the host's QApplication before its first call");
    if (!application_) {
        application_ = new QWidget(nullptr, Qt::Window);
        application_->setObjectName("Application");
    }
    QWidget* owner = application_;
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(owner);
    F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(owner);
    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(owner);
    if (startUp.afterSearchDialogs) startUp.afterSearchDialogs(owner);
    F_Erro = TForm::Create<TF_Erro>(owner);
    // The data module loads the grid translation file as it is created.
    DataModule_Library = new TDataModule_Library(owner);
    // The forms made before the data module follow its translation dispatcher too.
    for (TsiLang* translator : owner->findChildren<TsiLang*>())
        if (!translator->Dispatcher()) translator->setDispatcher(DataModule_Library->siLangDispatcher_Main);
    // Dates are "dd/mm/yyyy" throughout the platform's formats: nothing to set.
    started_ = true;
}

bool started() { return started_; }

QWidget* application() { return application_; }

int languageFromParam(const QString& value) {
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok && language >= langPortuguese && language <= langEnglish ? language : langPortuguese;
}

QString LeParametrosSessao() {
    QStringList lines;
    auto query = std::make_unique<TQuery>();
    query->setDatabaseName("Data_Base");
    query->SQL().setText("select * from karvo.karvo_session where name like '*BDE*%' order by n_value");
    query->Open();
    for (; !query->Eof(); query->Next())
        lines << query->FieldByName("NAME")->AsString().remove("*BDE*") + "=" +
                     query->FieldByName("C_VALUE")->AsString();
    query->Close();
    // No commit: the deletion belongs to the host's session.
    query->SQL().setText("delete karvo.karvo_session where name like '*BDE*%'");
    query->ExecSQL();
    return lines.join("\n");
}

void DBSync(hostdb::Session* handle) {
    // Qt's top-level forms need no window handle of the application object.
    // F_Erro lives until LibExit, which puts the default handler back.
    ui::setExceptionHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
    TDatabase* database = DataModule_Library->Database1;
    database->CloseDataSets();
    database->Close();
    database->attachHandle(handle);
    const QString params = LeParametrosSessao();
    database->detach();
    database->Params().setText(params);
    database->attachHandle(handle);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(
        languageFromParam(database->Params().Values("LANGUAGE")));
}

void DBSync(const StartUp& startUp, hostdb::Session* handle) {
    start(startUp);
    DBSync(handle);
}

QDateTime localClock() { return clock_ ? clock_() : hostdb::clock::now(); }

Clock setLocalClock(Clock clock) {
    Clock previous = std::move(clock_);
    clock_ = std::move(clock);
    return previous;
}

bool clockTooFarOff(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 threeHours = 3 * 3600 * 1000;
    return local < server.addMSecs(-threeHours) || local > server.addMSecs(threeHours);
}

void openScreen(TForm* form, bool modal, const std::function<void()>& release) {
    const QDateTime server = DataHoraServidor();
    const QDateTime local = localClock();
    if (!modal) {
        form->Show();
        return;
    }
    struct Release {
        TForm* form;
        const std::function<void()>& release;
        ~Release() {
            if (release) release();
            // A showing that failed may leave the form pointing at its ended modal loop.
            form->setModalLoop(nullptr);
            form->Free();
        }
    } freeAfterwards{form, release};
    if (clockTooFarOff(server, local))
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, mbOK);
    else
        form->ShowModal();
}

void LibExit() {
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_Erro);
    TDataModule_Library* dataModule = DataModule_Library;
    DataModule_Library = nullptr;
    delete dataModule;
    ui::setExceptionHandler({});
    // A later call starts the library again.
    started_ = false;
}

}  // namespace shell
