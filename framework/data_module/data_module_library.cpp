/*
 * Sets up the shared "Data_Base" connection and the resources that hang off it. The data module's
 * constructor creates its components as children, hooks Database1's AfterConnect and ends with
 * DataModuleCreate, which needs cxLocalizer to exist. At login, Database1AfterConnect prepares the
 * session through short-lived queries: role, language settings, then company. The connection's
 * parameters feed both that set-up and rolePassword.
 */
#include "framework/data_module/data_module_library.h"

#include "data/query.h"
#include "hostdb/hostdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The statements of an own login's set-up run on a temporary query over "Data_Base".
void runOnTemporaryQuery(const QString& sql, const std::function<void(TQuery&)>& bind = {}) {
    // The smart pointer frees the query even when ExecSQL throws, and the exception goes on to the
    // caller. Values are bound between setting the text and executing it.
    auto query = std::make_unique<TQuery>();
    query->setDatabaseName("Data_Base");
    query->SQL().setText(sql);
    if (bind) bind(*query);
    query->ExecSQL();
}

double numberParam(const TDatabase& db, const QString& name, double fallback) {
    // A blank or non-numeric entry gives the fallback: "7" yields 7, "abc" with fallback 1 yields
    // 1. QString's conversion expects a point as decimal separator whatever the locale, so "1,5"
    // falls back too.
    bool ok = false;
    const double value = db.Params().Values(name).trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

// Design-time parameters; the server, user and password of an own login are
// settings of the installation, taken from the environment when present.
QStringList designParams() {
    QStringList params{"NET PROTOCOL=TNS",     "OPEN MODE=READ/WRITE",
                       "SCHEMA CACHE SIZE=8",  "LANGDRIVER=BLLT1PT0",
                       "SQLQRYMODE=SERVER",    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                       "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
                       "BATCH COUNT=200",      "ENABLE SCHEMA CACHE=FALSE",
                       "ENABLE BCD=FALSE",     "ENABLE INTEGERS=FALSE",
                       "LIST SYNONYMS=NONE",   "ROWSET SIZE=20",
                       "BLOBS TO CACHE=6144",  "BLOB SIZE=8192",
                       "DEFAULT COMPANY=1"};
    const std::pair<const char*, const char*> settings[] = {
        {"SERVER NAME", "KARVO_DB_SERVER"}, {"USER NAME", "KARVO_DB_USER"}, {"PASSWORD", "KARVO_DB_PASSWORD"}};
    for (const auto& [param, env] : settings) {
        // An unset or empty variable adds no entry at all. Both placeholders are filled in one
        // call, so a percent sign inside a password is not taken for a placeholder.
        const QString value = qEnvironmentVariable(env);
        if (!value.isEmpty()) params << QString("%1=%2").arg(param, value);
    }
    return params;
}

}  // namespace

TcxStyleRepository::TcxStyleRepository(QObject* owner) : QObject(owner) {
    setObjectName("Main_StyleRepository");
    // Text colours of the repository: black, white, 13160660 and 6956042
    // (the platform's $00BBGGRR colours).
    const QColor black(Qt::black), white(Qt::white), silver(0xD4, 0xD0, 0xC8), navy(0x0A, 0x24, 0x6A);
    const QColor backgrounds[] = {
        QColor(0xF7, 0xF7, 0xF7), QColor(0xFF, 0xFF, 0xE1), QColor(0xE6, 0xEE, 0xF7), navy, silver, white};
    const QColor texts[] = {black, black, black, white, navy, silver};
    // Six looks repeat over 23 names. For i = 3 this gives cxStyle4, bold white on navy; for i =
    // 22, 22 % 6 = 4 gives cxStyle23, navy on silver.
    for (int i = 0; i < 23; ++i) {
        QFont font;
        font.setBold(i % 6 == 3);
        styles_.push_back({QString("cxStyle%1").arg(i + 1), backgrounds[i % 6], font, texts[i % 6]});
    }
}

const TcxStyle* TcxStyleRepository::Style(const QString& name) const {
    // The pointer returned refers into styles_, which is filled only in the constructor, so it
    // holds for the repository's lifetime. Adding styles later could move the elements and break
    // pointers already handed out.
    for (const auto& style : styles_)
        if (style.Name.compare(name, Qt::CaseInsensitive) == 0) return &style;
    return nullptr;
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName("DataModule_Library");
    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    Database1 = new TDatabase(this);
    Database1->setObjectName("Database1");
    Database1->setDatabaseName("Data_Base");
    Database1->Params().Assign(designParams());
    Database1->AfterConnect = [this](QObject* sender) { Database1AfterConnect(sender); };
    cxLocalizer = new TcxLocalizer(this);
    Main_StyleRepository = new TcxStyleRepository(this);
    imageListVeiculos = new TImageList(this);
    imageListVeiculos->setObjectName("imageListVeiculos");
    ImageListCheckListVeiculos = new TImageList(this);
    ImageListCheckListVeiculos->setObjectName("ImageListCheckListVeiculos");
    ImageListPneus = new TImageList(this);
    ImageListPneus->setObjectName("ImageListPneus");
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() {
    // Only the registered module clears the global; destroying a second instance leaves it alone.
    // Qt deletes the child components after this body, when the global is already null.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

// Qt needs the application object to exist before this is asked, so the module has to be created
// after it.
QString TDataModule_Library::hostProgramFolder() { return QCoreApplication::applicationDirPath(); }

void TDataModule_Library::DataModuleCreate(QObject*) {
    const QString file = QDir(hostProgramFolder()).filePath("traducaodevexpress.ini");
    if (!QFileInfo::exists(file)) return;
    if (!cxLocalizer->LoadFromFile(file)) return;
    // Index 1 asks for the second section of the file. When the file is absent or unreadable, this
    // point is not reached and Translate keeps returning its fallback texts.
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

QString TDataModule_Library::rolePassword() const {
    const QString fromEnv = qEnvironmentVariable("KARVO_ROLE_PASSWORD");
    if (!fromEnv.isEmpty()) return fromEnv;
    // Without a server name there is no settings file to choose, so the result is empty. Otherwise
    // the value comes from key KARVO_USER in section [roles], and is empty when that key is
    // absent.
    const QString server = Database1->Params().Values("SERVER NAME");
    if (server.isEmpty()) return {};
    QSettings settings(hostdb::settingsPath(server), QSettings::IniFormat);
    return settings.value("roles/KARVO_USER").toString();
}

void TDataModule_Library::Database1AfterConnect(QObject*) {
    // Quoted, so that any password passes as written (blanks, quotes, colons).
    QString password = rolePassword();
    // Inside a quoted Oracle identifier a double quote is written twice: ab"c is sent as "ab""c".
    password.replace('"', "\"\"");
    // The role comes first because it can carry the rights that the package calls below rely on. A
    // statement that throws stops the ones after it.
    runOnTemporaryQuery("SET ROLE KARVO_USER IDENTIFIED BY \"" + password + '"');
    runOnTemporaryQuery("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    const double empresa = numberParam(*Database1, "DEFAULT COMPANY", 1);
    runOnTemporaryQuery("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;",
                        [empresa](TQuery& q) { q.ParamByName("empresa")->setAsFloat(empresa); });
}

// Changes the company of the session only. "DEFAULT COMPANY" keeps its value, so the next login
// through Database1AfterConnect starts from that one again.
void TDataModule_Library::SetEmpresa(double empresa) {
    runOnTemporaryQuery("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;",
                        [empresa](TQuery& q) { q.ParamByName("empresa")->setAsFloat(empresa); });
}
