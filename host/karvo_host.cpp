// karvo-host: the host program that loads a plug-in into its process.
//
//   karvo-host [--db FILE] [--plugin NAME|PATH] [--language 1|2|3]
//              [--company N] [--modal 0|1]
//
// Opens the host database (by default the demo database in the user's data
// folder; a missing file is created with the schema, the demo data and the
// demo user), logs in as the demo user (password: KARVO_DEMO_PASSWORD), sets
// the session's company, writes the session rows the plug-in reads, loads the
// plug-in (NAME: lib<NAME>.so of the build tree, beside the executable or in
// <build>/shell) and calls DBSync, its screen's export and LibExit.
// Exit status: 0 done, 1 a failure of the database or the plug-in, 2 usage.

#include "host/host_session.h"
#include "host/plugin_abi.h"
#include "host/start_up.h"

#include <hostdb/hostdb.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include <dlfcn.h>

#include <memory>

namespace {

using host::Failure;

// The screen export of each known plug-in.
const std::pair<const char*, const char*> kScreenExports[] = {
    {"Tamblor", "Ex_F_Faturamento"},
    {"Tamblor_2", "Ex_F_Romaneio_Compra_Gado"},
};

struct Options {
    host::SessionOptions session;
    QString plugin = QStringLiteral("Tamblor");
    bool modal = true;
};

Options parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Loads a plug-in and opens its screen on the host database.");
    host::addSessionOptions(parser, "The host database file (default: the demo database).");
    parser.addOptions({
        {"plugin", "The plug-in: a name of the build tree or a path (default: Tamblor).", "NAME", "Tamblor"},
        {"modal", "1: the screen is modal (default); 0: it is not.", "0|1", "1"},
    });
    host::parse(parser, arguments);
    if (!parser.positionalArguments().isEmpty())
        throw Failure("unexpected argument: " + parser.positionalArguments().first(), 2);
    Options o;
    o.session = host::sessionOptions(parser);
    o.plugin = parser.value("plugin");
    o.modal = host::intOption(parser, "modal", 0, 1) == 1;
    return o;
}

// A loaded plug-in and its entry points.
class Plugin {
public:
    explicit Plugin(const QString& nameOrPath) {
        const QString path = locate(nameOrPath);
        handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw Failure(QStringLiteral("cannot load the plug-in %1: %2").arg(path, dlerror()));
        name_ = QFileInfo(path).completeBaseName();
        if (name_.startsWith("lib")) name_.remove(0, 3);
        dbSync = reinterpret_cast<host::DBSyncFn>(symbol(host::DBSyncName, path));
        openScreen = reinterpret_cast<host::OpenScreenFn>(symbol(screenExport(path), path));
        libExit = reinterpret_cast<host::LibExitFn>(symbol(host::LibExitName, path));
    }
    ~Plugin() {
        if (handle_) dlclose(handle_);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    host::DBSyncFn dbSync = nullptr;
    host::OpenScreenFn openScreen = nullptr;
    host::LibExitFn libExit = nullptr;

private:
    static QString locate(const QString& nameOrPath) {
        if (nameOrPath.contains('/') || nameOrPath.endsWith(".so")) return nameOrPath;
        if (!QRegularExpression("^[A-Za-z0-9_]+$").match(nameOrPath).hasMatch())
            throw Failure("--plugin: '" + nameOrPath + "' is not a plug-in name", 2);
        const QString file = "lib" + nameOrPath + ".so";
        const QDir exe(QCoreApplication::applicationDirPath());
        for (const QString& candidate :
             {exe.filePath(file), exe.filePath("../../shell/" + file), exe.filePath("../lib/karvo/" + file)})
            if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
        throw Failure(QStringLiteral("cannot find the plug-in %1 (%2) beside %3 or in the build tree's shell folder")
                          .arg(nameOrPath, file, exe.path()));
    }

    // The plug-in's own screen export; an unknown plug-in may have any known one.
    const char* screenExport(const QString& path) const {
        for (const auto& [plugin, name] : kScreenExports)
            if (name_ == QLatin1String(plugin)) return name;
        for (const auto& [plugin, name] : kScreenExports)
            if (dlsym(handle_, name)) return name;
        throw Failure(QStringLiteral("the plug-in %1 exports no screen (Ex_F_...) known to this host").arg(path));
    }

    void* symbol(const char* name, const QString& path) const {
        void* address = dlsym(handle_, name);
        if (!address)
            throw Failure(QStringLiteral("the plug-in %1 lacks the export %2").arg(path, QLatin1String(name)));
        return address;
    }

    void* handle_ = nullptr;
    QString name_;
};

bool anyWindowVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

// Ends the event loop once no window is visible any more: screens hide
// themselves when they close, which Qt's last-window rule does not see.
class QuitWhenNoWindow : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Hide && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            QMetaObject::invokeMethod(
                this,
                [] {
                    if (!anyWindowVisible()) QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        return false;
    }
};

int run(QApplication& app, const Options& o) {
    // The plug-in is unloaded before the session it was handed closes.
    std::unique_ptr<hostdb::Session> session;
    Plugin plugin(o.plugin);
    session = host::openSession(o.session);
    bool connected = false;
    try {
        plugin.dbSync(nullptr, session.get(), nullptr);
        connected = true;
        plugin.openScreen(nullptr, o.modal ? 1 : 0);
        if (!o.modal && anyWindowVisible()) {
            QuitWhenNoWindow quit;
            app.installEventFilter(&quit);
            app.exec();
            app.removeEventFilter(&quit);
        }
    } catch (const std::exception& e) {
        const QString step = connected ? "opening the screen" : "handing over the session";
        try {
            plugin.libExit();
        } catch (const std::exception&) {
        }
        throw Failure(QStringLiteral("the plug-in failed %1: %2").arg(step, e.what()));
    }
    plugin.libExit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return host::startUp(argc, argv, "karvo-host", [](const QStringList& arguments) -> host::Program {
        const Options options = parseOptions(arguments);
        return [options](QApplication& app) { return run(app, options); };
    });
}
