/*
 * Runs one point-of-sale command given on the command line and turns its outcome into text and an
 * exit status. karvoPdv checks the options, the command name and its argument count, opens the
 * host session, connects the global library to it, and builds a CuponsPDV that is set to the
 * company and terminal before a command runs. What CuponsPDV reports on the way comes back through
 * two adaptors, one for the coupon tape and one for the console's messages and questions, both
 * writing to the same output stream. Commands on a single coupon first load its access key and
 * kind from the database. Failures travel as exceptions to handlers that write to the error stream
 * and choose the status.
 */
#include "shell/pdv/karvo_pdv.h"

#include "edoc/coupons/nfce/cupons_pdv.h"
#include "edoc/coupons/nfce/global_library.h"
#include "edoc/coupons/nfce/leitores_pdv.h"
#include "host/host_session.h"

#include <hostdb/hostdb.h>

#include <QCommandLineParser>
#include <QFile>
#include <QProcess>

#include <memory>

#include <unistd.h>

namespace pdv {

namespace {

using edoc::pdv::CuponsPDV;
using edoc::pdv::FitaCupom;

// Goes to the normal output for --help and to the error output after a usage error. A command is
// described in three places that must agree: this text, the argument-count table and the chain of
// branches in karvoPdv.
const char kUso[] =
    "usage: karvo-pdv --db FILE [--company N] [--pdv N] [--origem pdv|console|thread] [--sim] COMMAND [ARG ...]\n"
    "\n"
    "Sets the manager up for the company's terminal (--pdv, 0: its first) as the\n"
    "point of sale does, then runs COMMAND and prints the coupon tape:\n"
    "  status                 NFC-e and NF-e service status, each as its reader reads it\n"
    "  ativo                  whether the manager answers the NFC-e mode without an exception\n"
    "  config-nfce|config-nfe the manager's mode configuration\n"
    "  modo-nfce TIPO         the NFC-e mode of an emission type (1, 5, 9)\n"
    "  modo-nfe MODO          the NF-e mode (Normal, FS-DA, SVCAN, SVCRS, EPEC, ...)\n"
    "  modo-cte               the CT-e mode\n"
    "  motivos                the company's contingency reasons\n"
    "  consulta ID            consults coupon ID at the manager\n"
    "  resolve ID             resolves coupon ID\n"
    "  descarta ID            discards coupon ID at the manager\n"
    "  xml ID                 recovers coupon ID's authorised XML (--sim: answers Yes to viewing it)\n"
    "  send ID [FORMA [MOTIVO]]\n"
    "                         sends coupon ID (an NF-e when its TIPO_NOTA is NFE) in emission\n"
    "                         form FORMA (1 normal, the default; 5 FS-DA, 9 offline) with a reason\n"
    "  resend ID [FORMA [MOTIVO]]\n"
    "                         asks the manager what it knows of coupon ID, then settles,\n"
    "                         resolves or sends it\n"
    "  print ID               a second copy of coupon ID's document, by the terminal's print form\n"
    "  preview ID             coupon ID's document as a PDF, opened\n"
    "  email ID ADDRESS       asks the manager to e-mail coupon ID\n"
    "  tipo-emissao TIPO MOTIVO [FORMA]\n"
    "                         records the terminal's change of emission type: every active\n"
    "                         terminal of the company takes it, the online ones get a log row\n"
    "  cancel ID JUSTIFICATIVA\n"
    "                         cancels authorised coupon ID at the manager (an NF-e when its TIPO_NOTA\n"
    "                         is NFE); done when the coupon ends cancelled\n"
    "  sat-send ID [FORMA [MOTIVO]]\n"
    "                         sends coupon ID as a CF-e to its terminal's SAT\n"
    "  sat-resend ID [FORMA [MOTIVO]]\n"
    "                         asks the SAT what it knows of coupon ID, then settles or sends it\n"
    "  sat-cancel ID JUSTIFICATIVA\n"
    "                         cancels authorised CF-e ID at the SAT\n"
    "  void SERIE INICIO FIM MOTIVO [nfce|nfe]\n"
    "                         voids the unused numbers INICIO to FIM of SERIE (NFC-e by default);\n"
    "                         a rejection fails\n"
    "Messages the consoles would show are printed as \"[Erro] ...\", \"[Informação] ...\",\n"
    "\"[Aviso] ...\"; tape lines in red or green begin \"[Vermelho] \" or \"[Verde] \" (in\n"
    "colour on a terminal). Exit status: 0 done, 1 the operation failed, 2 usage.\n";

// A type of its own lets karvoPdv's outer handlers tell a wrong command line, which gets the usage
// text and status 2, from an operation that failed. It is a runtime_error, so its handler has to
// stand before the one for std::exception.
struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shows tape lines as they arrive and also keeps them, so that conteudo can return the whole tape
// later.
class FitaSaida : public FitaCupom {
public:
    // With `terminal` true coloured lines carry escape sequences; with false they carry a text
    // prefix, so that redirected output stays readable.
    FitaSaida(QTextStream& out, bool terminal) : out_(out), terminal_(terminal) {}
    void adicionarLinha(const QString& linha) override {
        // The line is kept bare, without prefix or escape sequence, so conteudo does not depend on
        // where the output goes.
        linhas_ << linha;
        // Black lines go out unchanged. Of the other colours only Vermelho is tested for, and
        // whatever is not Vermelho comes out as green.
        if (cor_ == edoc::pdv::CorFita::Preto) out_ << linha << '\n';
        else if (terminal_) out_ << (cor_ == edoc::pdv::CorFita::Vermelho ? "\x1b[1;31m" : "\x1b[1;32m") << linha << "\x1b[0m\n";
        else out_ << (cor_ == edoc::pdv::CorFita::Vermelho ? "[Vermelho] " : "[Verde] ") << linha << '\n';
        // Flushed line by line so that progress is visible while a command is still waiting for
        // its answer.
        out_.flush();
    }
    // Lines are joined without a final line break; a tape with no lines gives an empty text.
    QString conteudo() const override { return linhas_.join(u'\n'); }
    // The colour holds for the lines that follow until the next call, not for one line. The second
    // argument has no effect here.
    void definirEstilo(edoc::pdv::CorFita cor, bool) override { cor_ = cor; }

private:
    // Held by reference, so the stream must outlive the tape.
    QTextStream& out_;
    bool terminal_;
    edoc::pdv::CorFita cor_ = edoc::pdv::CorFita::Preto;
    QStringList linhas_;
};

// Stands in for the screens' message boxes: each call becomes a tagged line, and nothing waits for
// a person to answer.
class ConsoleSaida : public edoc::pdv::InterfaceConsolePDV {
public:
    ConsoleSaida(QTextStream& out, bool sim) : out_(out), sim_(sim) {}
    void erro(const QString& t) override { linha(QStringLiteral("[Erro] "), t); }
    void informacao(const QString& t) override { linha(QString::fromUtf8("[Informação] "), t); }
    void aviso(const QString& t) override { linha(QStringLiteral("[Aviso] "), t); }
    // The answer is fixed for the whole run by --sim. It is printed behind the question, for
    // example "[Pergunta] ... Não", so the output shows which way the command went.
    bool confirmar(const QString& t) override {
        linha(QStringLiteral("[Pergunta] "), t + (sim_ ? QStringLiteral(" Sim") : QString::fromUtf8(" Não")));
        return sim_;
    }
    // Prints the path and starts no viewer.
    bool abrirArquivo(const QString& caminho) override {
        linha(QStringLiteral("[Abrir] "), caminho);
        return true;
    }
    void definirAmbiente(const QString& t) override { linha(QStringLiteral("[Ambiente] "), t); }
    // The colour is dropped: log lines are told apart by their tag alone.
    void exibirLog(const QString& t, edoc::pdv::CorFita) override { linha(QStringLiteral("[Log] "), t); }
    // Printed at once, by the system's lp, so that the run ends with the print handed over.
    bool imprimirArquivo(const QString& caminho) override {
        linha(QStringLiteral("[Imprimir] "), caminho);
        QProcess lp;
        // The "--" ends lp's options, so a path beginning with a dash is still taken as a file
        // name.
        lp.start(QStringLiteral("lp"), {QStringLiteral("--"), caminho});
        // Gives lp an end of input at once, so it cannot sit waiting for something to be typed.
        lp.closeWriteChannel();
        // Waits up to 60 seconds; the result is false both when lp could not be started and when
        // it is still running at the limit.
        if (!lp.waitForFinished(60000)) {
            // Not started, or no answer in time: nothing printed, and why.
            const bool iniciou = lp.state() != QProcess::NotRunning;
            // Read before the kill, which would change the state; it also selects the message
            // below.
            if (iniciou) {
                // A running lp is ended and given a second to go, so that the QProcess is not
                // destroyed with its child still alive.
                lp.kill();
                lp.waitForFinished(1000);
            }
            erro(iniciou ? QString::fromUtf8("lp não terminou no tempo limite; nada foi impresso.")
                         : QString::fromUtf8("Não foi possível executar \"lp\": ") + lp.errorString());
            return false;
        }
        // What lp says on its standard output is shown whatever its exit code.
        out_ << QString::fromLocal8Bit(lp.readAllStandardOutput());
        // Both tests are needed: the exit code means something only when the process ended
        // normally and did not crash.
        if (lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0) return true;
        // The error text is inserted last, so a percent sign and digit inside it are not taken for
        // a placeholder.
        erro(QString::fromUtf8("A impressora recusou o arquivo (lp, código %1): %2")
                 .arg(lp.exitCode())
                 .arg(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
        return false;
    }
    void selecionarModoFSDA() override { linha(QStringLiteral("[Modo] "), QStringLiteral("FS-DA")); }

private:
    // Carriage returns become spaces because on a terminal they would send the cursor back over
    // the text. Inner line breaks stay and only the ends are trimmed: "A\r\nB\r\n" comes out as "A
    // \nB".
    void linha(const QString& tipo, QString t) {
        t.replace(u'\r', u' ');
        out_ << tipo << t.trimmed() << '\n';
        out_.flush();
    }
    QTextStream& out_;
    bool sim_;
};

void imprimeStatus(QTextStream& out, const char* rotulo, const TStatusNFCe& s) {
    out << rotulo << ": Ambiente=" << s.Ambiente << " Modo=" << s.Modo << " SitScan=" << s.SitScan
        << " SitSefaz=" << s.SitSefaz << '\n';
}

// A missing argument reads as an empty text, which does not convert, so it is refused like any
// other non-number. Decimals and exponents pass: "1e3" gives 1000.
double numeroArg(const QStringList& a, int i, const char* nome) {
    bool ok = false;
    const double v = a.value(i).toDouble(&ok);
    if (!ok) throw Uso(std::string(nome) + " must be a number");
    return v;
}

// What the single-coupon commands need to know of a coupon before they call CuponsPDV, read once
// and not refreshed after the command.
struct Cupom {
    double id = 0;
    QString chave;
    TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE;
};

// Loads the key and kind by ID. A coupon that does not exist is an error here, so no command
// starts with an empty record.
Cupom cupom(hostdb::Session& s, double id) {
    auto q = s.prepare(QStringLiteral("SELECT CHAVE_ACESSO, TIPO_NOTA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :ID"));
    q->bind("ID", qlonglong(id));
    q->execute();
    // Fifteen significant digits keep a long ID whole in the message: 1234567 is not shortened to
    // an exponent form.
    if (!q->next()) throw std::runtime_error(QStringLiteral("no coupon %1").arg(id, 0, 'g', 15).toStdString());
    Cupom c;
    c.id = id;
    c.chave = q->value(0).toString();
    // Blanks and case are ignored, so " nfe " counts as NFE. Everything else, an empty or null
    // kind included, is treated as an NFC-e.
    c.tipo = q->value(1).toString().trimmed().toUpper() == u"NFE" ? TTipoEnvioNFCe::TeNFE : TTipoEnvioNFCe::teNFCE;
    return c;
}

}  // namespace

// `argumentos` comes without the program name. The inner try covers the work done once the session
// is open, the outer one the command line and the opening itself.
int karvoPdv(const QStringList& argumentos, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.addOptions({{"db", "The host database file; a missing one is created as the demo database.", "FILE"},
                       {"company", "The company (default 1).", "N", "1"},
                       {"pdv", "The terminal (default 0: the company's first).", "N", "0"},
                       {"origem", "Who calls: pdv (default), console or thread.", "ORIGEM", "pdv"},
                       {"sim", "Answers Yes to the question of viewing the XML."}});
    parser.addPositionalArgument("COMMAND", "status, consulta, resolve, ...");
    // Looked for before parsing, so help needs neither --db nor a command. The parser does not
    // know these two options and would reject them.
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        out << kUso;
        return 0;
    }
    try {
        // The parser expects the program name first, hence the added entry. parse reports a bad
        // option by returning false, where process would end the program itself, so the error can
        // leave through `err` with status 2.
        if (!parser.parse(QStringList{QStringLiteral("karvo-pdv")} + argumentos)) throw Uso(parser.errorText().toStdString());
        if (!parser.isSet("db")) throw Uso("--db FILE is required");
        const QStringList a = parser.positionalArguments();
        if (a.isEmpty()) throw Uso("a COMMAND is required");
        host::SessionOptions so;
        so.db = parser.value("db");
        so.company = host::intOption(parser, QStringLiteral("company"), 1, 9999);
        // The value is wrapped in a list only to reuse numeroArg's check; the option's default "0"
        // passes it.
        const double terminal = numeroArg({parser.value("pdv")}, 0, "--pdv");
        const QString origem = parser.value("origem");
        // The origin is compared exactly, case included; another text is a usage error and does
        // not fall back to pdv.
        TOrigemEnvio_Log o = TOrigemEnvio_Log::oePDV;
        if (origem == u"console") o = TOrigemEnvio_Log::oeGerenciadoreDOC;
        else if (origem == u"thread") o = TOrigemEnvio_Log::oeThreadEnvio;
        else if (origem != u"pdv") throw Uso("--origem is pdv, console or thread");
        const QString comando = a.first();
        // The least number of positional arguments, the command itself counted: "consulta 15" has
        // 2. The table also decides which commands exist.
        const QMap<QString, int> aridade = {{"status", 1},      {"ativo", 1},  {"config-nfce", 1}, {"config-nfe", 1},
                                            {"modo-nfce", 2},   {"modo-nfe", 2}, {"modo-cte", 1},  {"motivos", 1},
                                            {"consulta", 2},    {"resolve", 2}, {"descarta", 2},   {"xml", 2},
                                            {"email", 3},       {"tipo-emissao", 3}, {"send", 2},
                                            {"resend", 2},      {"print", 2},  {"preview", 2},
                                            {"cancel", 3},      {"void", 5},   {"sat-send", 2},
                                            {"sat-resend", 2},  {"sat-cancel", 3}};
        if (!aridade.contains(comando)) throw Uso("unknown command " + comando.toStdString());
        // Above the table's figure, tipo-emissao and void accept one optional argument and the
        // four sending commands two; the others need the exact count. So send takes 2 to 4: "send
        // 15", "send 15 9" or "send 15 9 reason". This check is what lets the branches index the
        // required arguments directly.
        if (a.size() < aridade[comando] || a.size() > aridade[comando] + (comando == u"tipo-emissao" || comando == u"void" ? 1 : comando == u"send" || comando == u"resend" || comando == u"sat-send" || comando == u"sat-resend" ? 2 : 0))
            throw Uso("wrong number of arguments for " + comando.toStdString());
        // The log keeps the type as a number: anything else is refused before a terminal changes.
        if (comando == u"tipo-emissao") {
            bool numero = false;
            const int tipo = a[1].toInt(&numero);
            if (!numero || tipo < 1 || tipo > 9) throw Uso("the emission type TIPO is a number from 1 to 9");
        }

        // The order of these declarations matters. `global` works on the session's pointer and
        // `pdv` refers to the session, the global library and the console; locals are destroyed in
        // reverse, so each goes before what it uses.
        auto sessao = host::openSession(so);
        TGlobal_Library global;
        global.conectar(sessao.get());
        // Colour needs a stream on a file whose handle is standard output, and that output must be
        // a terminal. A stream on a string has no device, the cast gives null, and the prefixes
        // are used.
        const auto* saida = qobject_cast<QFile*>(out.device());
        FitaSaida fita(out, saida && saida->handle() == STDOUT_FILENO && isatty(STDOUT_FILENO));
        ConsoleSaida console(out, parser.isSet("sim"));
        CuponsPDV pdv(*sessao, *global.sessao(), sessao->path(), &console);
        try {
            // Comes before the branches because the company, terminal and origin set here apply to
            // whichever command follows.
            pdv.setarParametrosEDocNFCe(so.company, TTipoConexao::tcDBE, terminal, o);
            if (comando == u"status") {
                imprimeStatus(out, "NFC-e", pdv.ConsultarStatusNFCe(&fita));
                imprimeStatus(out, "NF-e", pdv.ConsultarStatusNFe(&fita));
            } else if (comando == u"ativo") {
                out << (pdv.verificarManagerAtivoNFCe() ? "ativo" : "inativo") << '\n';
            } else if (comando == u"config-nfce") {
                out << pdv.ConsultaFormaEmissaoNFCE() << '\n';
            } else if (comando == u"config-nfe") {
                out << pdv.ConsultaFormaEmissaoNFE() << '\n';
            } else if (comando == u"modo-nfce") {
                pdv.SetarModoManagerNFCe(a[1]);
            } else if (comando == u"modo-nfe") {
                pdv.AlterarModoNFeParametros(a[1]);
            } else if (comando == u"modo-cte") {
                out << pdv.retornaModoCTe() << '\n';
            } else if (comando == u"motivos") {
                QStringList itens;
                pdv.CarregarMotivosContingenciaNFCe(itens);
                for (const QString& m : itens) out << m << '\n';
            } else if (comando == u"tipo-emissao") {
                // The optional FORMA goes only into the log row, not into the terminals' update.
                const QString forma = a.value(3, QStringLiteral("OFFLINE"));
                // Type 1 passes a null date and time; the other types pass the present moment.
                const QDateTime agora = a[1] == u"1" ? QDateTime() : QDateTime::currentDateTime();
                // The terminals are changed first and the log written second, so an update that
                // throws leaves no log row.
                pdv.AtualizarTipoEmissaoPDVs(a[1], TTipoConexao::tcDBE, so.company, a[2], agora);
                pdv.InserirLogTipoEmissao(terminal, a[1], sessao->uid(), so.company, a[2], sessao->user(), forma,
                                          TTipoConexao::tcDBE);
                out << QString::fromUtf8("Tipo de emissão %1 registrado.").arg(a[1]) << '\n';
            } else if (comando == u"void") {
                // The optional sixth argument picks the document kind; the series, numbers and
                // reason are handed on as typed.
                const QString tipo = a.value(5, QStringLiteral("nfce"));
                if (tipo != u"nfce" && tipo != u"nfe") throw Uso("the kind of void is nfce or nfe");
                const TRetornoManager r = pdv.InutilizarNFCe(a[1], a[2], a[3], a[4], true,
                                                             tipo == u"nfe" ? TTipoEnvioNFCe::TeNFE : TTipoEnvioNFCe::teNFCE);
                out << "protocolo=" << r.protocolo << " codigo=" << r.codigoRetorno << " descricao=" << r.descricaoRetorno
                    << '\n';
            } else {
                // The commands from here on all take an ID. Reading the coupon at this point stops
                // an unknown ID before the command's own call.
                const Cupom c = cupom(*sessao, numeroArg(a, 1, "ID"));
                if (comando == u"consulta") {
                    const TRetornoManager r = pdv.ConsultarNFCe(c.id, c.chave, &fita, c.tipo);
                    out << "situacao=" << r.situacao << " descricao=" << r.descricaoSituacao << '\n';
                } else if (comando == u"resolve") {
                    const QString r = pdv.ResolverNFCe(c.id, c.chave, &fita, c.tipo);
                    if (!r.isEmpty()) out << r << '\n';
                } else if (comando == u"descarta") {
                    pdv.DescartarNFCe(c.id, c.chave, &fita, c.tipo);
                } else if (comando == u"xml") {
                    pdv.RecuperarXMLNFCe(c.chave, &fita, c.id, c.tipo);
                } else if (comando == u"send" || comando == u"resend" || comando == u"sat-send" ||
                           comando == u"sat-resend") {
                    TFormaEmissao forma;
                    // Without FORMA the form is 1. Codes 1, 5 and 9 get a name; another is
                    // described by its own digits, so 4 gives "4".
                    forma.codigo = a.size() > 2 ? int(numeroArg(a, 2, "FORMA")) : 1;
                    forma.descricao = forma.codigo == 1   ? QStringLiteral("NORMAL")
                                      : forma.codigo == 5 ? QStringLiteral("FS-DA")
                                      : forma.codigo == 9 ? QStringLiteral("OFFLINE")
                                                          : QString::number(forma.codigo);
                    // Empty when no reason was given.
                    forma.MotivoContingencia = a.value(3);
                    bool ok = false;
                    // Three of the calls report success as a bool; EnviarCFeSAT returns a record,
                    // which counts as success only with situation "A".
                    if (comando == u"send") ok = pdv.EnviarNFCe(c.id, &fita, forma, c.tipo);
                    else if (comando == u"resend") ok = pdv.ReenviarNFCe(c.id, &fita, forma, sessao->user(), c.tipo, 0);
                    else if (comando == u"sat-send")
                        ok = pdv.EnviarCFeSAT(c.id, &fita, forma, TTipoEnvioNFCe::TeCFE).situacao == u"A";
                    else ok = pdv.ReenviarCFe(c.id, &fita, forma, sessao->user(), TTipoEnvioNFCe::TeCFE);
                    // Asked for again after the sending, so the situation printed is a later
                    // reading and not one taken from the call's result.
                    const QVariantMap depois = pdv.abrirCupom(c.id);
                    out << "resultado=" << (ok ? "True" : "False") << " situacao=" << depois.value("SITUACAO").toString()
                        << '\n';
                    return ok ? 0 : 1;
                } else if (comando == u"cancel" || comando == u"sat-cancel") {
                    // A silent abort is noted and not passed on, so the coupon's situation is
                    // still printed below. Other exceptions skip that output and go to the
                    // handler.
                    bool abortado = false;
                    try {
                        if (comando == u"cancel") pdv.CancelarNFCe(c.id, c.chave, a[2], &fita, sessao->user(), c.tipo);
                        else pdv.CancelarCFe(c.id, c.chave, a[2], &fita, sessao->user(), TTipoEnvioNFCe::TeCFE);
                    } catch (const edoc::pdv::AbortoSilencioso&) {
                        abortado = true;
                    }
                    const QVariantMap depois = pdv.abrirCancelamentoCupom(c.id);
                    const QString situacao = depois.value("SITUACAO").toString();
                    out << "situacao=" << situacao << " protocolo="
                        << global.sessao()
                               ->scalar(QStringLiteral("SELECT CANCELAMENTO_PROTOCOLO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :ID"),
                                        {{"ID", qlonglong(c.id)}})
                               .toString()
                        << '\n';
                    // Success needs both conditions: an aborted call gives 1 even if the coupon
                    // reads "C", and so does a call that returned normally but left another
                    // situation.
                    return !abortado && situacao == u"C" ? 0 : 1;
                } else if (comando == u"print") {
                    // ImprimirNFCe's result is not used: the comma yields an empty text, giving
                    // both arms the same type, and then nothing is printed below.
                    const QString r = c.tipo == TTipoEnvioNFCe::teNFCE
                                          ? (pdv.ImprimirNFCe(c.chave, &fita), QString())
                                          : pdv.ImprimirNFe_NFCeManagerEdoc(QString(), c.chave, c.tipo, QStringLiteral("R"));
                    if (!r.isEmpty()) out << r << '\n';
                } else if (comando == u"preview") {
                    pdv.PreviewNFCe(c.chave, &fita);
                } else {
                    // Reached by elimination, not by name. A command added to the table without a
                    // branch of its own would end up here and be treated as email, reading a[2]
                    // whether or not it has one.
                    pdv.EnviarEmailNFCe(c.id, a[2], c.chave, &fita, c.tipo);
                }
            }
        } catch (const std::exception& e) {
            // Messages are decoded as UTF-8 and their carriage returns replaced, for the same
            // reason as in the console's lines.
            err << "karvo-pdv: " << QString::fromUtf8(e.what()).replace(u'\r', u' ') << '\n';
            return 1;
        }
        // Reached by the commands that do not work out a status of their own: having thrown
        // nothing counts as done.
        return 0;
    } catch (const Uso& e) {
        err << "karvo-pdv: " << e.what() << "\n\n" << kUso;
        return 2;
    } catch (const host::Failure& e) {
        err << "karvo-pdv: " << e.what() << '\n';
        // The failure brings its own exit status, and the usage text is left out.
        return e.status;
    } catch (const std::exception& e) {
        // Takes what else goes wrong outside the inner try, such as an error while connecting.
        err << "karvo-pdv: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace pdv
