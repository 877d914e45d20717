/*
 * Checks made around sending documents: a manager setting, the CT-e tags, and two readings of
 * reply texts. The tag check reopens the vehicle and tag queries for one CT-e, reports each
 * problem to the caller's log and closes both queries again. The functions keep no state between
 * calls, so results reach the caller only through return values and the log.
 */
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/consoles/shared/painel_console.h"

#include "edoc/cte/records/registro_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/shared/tx2.h"

#include <data/data.h>

#include <QRegularExpression>

namespace edoc {

using cte::CorLog;

QString lerNumeroAutomaticoManager(manager::ClienteManager& manager, const QString& tipoDocumento) {
    static const QStringList tipos = {QStringLiteral("NFCE"), QStringLiteral("NFE"), QStringLiteral("CTE"),
                                      QStringLiteral("MDFE")};
    // The kind must come in capitals, as listed; another spelling or kind gives an empty answer
    // without a request. The path itself takes it in lower case.
    if (!tipos.contains(tipoDocumento)) return {};
    const QString resposta = manager.get(QStringLiteral("/ManagerAPIWeb/") + tipoDocumento.toLower() +
                                         QStringLiteral("/modo?GetConfig=1"));
    // name=value lines; names are matched without case, as a list of values is.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    for (const QString& linha : resposta.split(quebra)) {
        const qsizetype igual = linha.indexOf(u'=');
        // The name must be the whole text before the first equals sign, and the value is the rest
        // of the line untrimmed: "numeroautomatico=1" answers "1".
        if (igual > 0 && linha.left(igual).compare(QLatin1String("NumeroAutomatico"), Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

bool ufValida(const QString& uf) {
    static const QString kUFs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    if (uf.isEmpty()) return true;
    // Two letters exactly: "S" or "SPM" would also sit on a boundary of the list.
    if (uf.size() != 2) return false;
    // The list is pairs of letters run together, so only an even position is a state: "MG" is
    // found at 2 and passes, while "PM" is found at 1, across SP and MG, and fails.
    const qsizetype p = kUFs.indexOf(uf.toUpper());
    return p >= 0 && p % 2 == 0;
}

namespace {

// Closes the query when the scope ends, by a return or an exception alike.
struct Fecha {
    TQuery* q;
    ~Fecha() { q->Close(); }
};

void reabre(TQuery* q, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
    q->Close();
    // Names the query does not have are skipped. A null is given a string type before clearing;
    // other values go in as floating-point numbers, so text cannot be passed this way.
    for (const auto& [nome, valor] : params)
        if (TParam* p = q->Params().FindParam(QLatin1String(nome))) {
            if (valor.isNull()) {
                p->setDataType(ftString);
                p->Clear();
            } else {
                p->setAsFloat(valor.toDouble());
            }
        }
    q->Open();
}

QString campo(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome))->AsString(); }

}  // namespace

bool validarTagsCTe(cte::RegistroCTe& registro, const QString& numero, double id_cte, const cte::LogCTe& log) {
    return validarTagsCTe(registro.Q_TagsCTeVeiculos, registro.Q_TagsCTe, numero, id_cte, log);
}

// Goes on after a problem, so one run logs them all; the result is false once `erro` has been
// called.
bool validarTagsCTe(TQuery* veiculos, TQuery* tags, const QString& numero, double id_cte, const cte::LogCTe& log) {
    bool ok = true;
    auto erro = [&](const QString& texto) {
        // A blank line sets off the first error from what the log already shows.
        if (ok) log(QString(), CorLog::Vermelho);
        ok = false;
        log(QStringLiteral("ERRO TAG CTe ") + numero + texto, CorLog::Vermelho);
    };
    {
        TQuery* v = veiculos;
        reabre(v, {{"id_cte", id_cte}});
        Fecha fecha{v};
        // Logged directly, not through `erro`: a CT-e without vehicles leaves the result true.
        if (v->IsEmpty())
            log(QStringLiteral("ERRO CTE: ") + numero + QString::fromUtf8(". É necessário informar um veículo."),
                CorLog::Preto);
        for (v->First(); !v->Eof(); v->Next()) {
            const QString placa = campo(*v, "placa_334");
            // Counts characters of the text, not its value: "123456" passes and "1234567" is
            // reported.
            if (campo(*v, "capKG_336").size() > 6)
                erro(QString::fromUtf8(".O campo Capacidade (KG) do Veículo ") + placa +
                     QString::fromUtf8(" ultrapassou 6 caracteres."));
            if (!ufValida(campo(*v, "uf_342")))
                erro(QString::fromUtf8(".O campo UF Placa do Veículo ") + placa +
                     QString::fromUtf8(" está incorreto."));
            if (!ufValida(campo(*v, "UF_349")))
                erro(QString::fromUtf8(".O campo UF do Proprietário do Veículo ") + placa +
                     QString::fromUtf8(" está incorreto."));
        }
    }
    // The block above has ended, so the vehicle query is already closed here. Only the first tag
    // row is read.
    TQuery* c = tags;
    reabre(c, {{"id_cte", id_cte}, {"hashCSRT", QVariant()}});
    Fecha fecha{c};
    const QString base = QString::fromUtf8(".O campo Base de Cálculo ICMS deverá ser preenchido.");
    const QString aliquota = QString::fromUtf8(".O campo Alíquota ICMS deverá ser preenchido.");
    const QString valor = QString::fromUtf8(".O campo Valor Imposto ICMS deverá ser preenchido.");
    const QString reducao = QString::fromUtf8(".O campo Alíquota Redução ICMS deverá ser preenchido.");
    auto vazio = [&](const char* nome) { return campo(*c, nome).isEmpty(); };
    if (!c->IsEmpty()) {
        // A filled CST marks its tax group as used; only then are that group's fields required.
        // The groups are tested independently, so several can report.
        if (!vazio("cst_609")) {
            if (vazio("vBC_610")) erro(base);
            if (vazio("pICMS_611")) erro(aliquota);
            if (vazio("vICMS_612")) erro(valor);
        }
        if (!vazio("cst_613")) {
            // A reduction of "0.00" counts as missing, while the other fields are tested only for
            // being empty.
            if (vazio("pRedBC_614") || campo(*c, "pRedBC_614") == QLatin1String("0.00")) erro(reducao);
            if (vazio("vBC_615")) erro(base);
            if (vazio("pICMS_616")) erro(aliquota);
            if (vazio("vICMS_617")) erro(valor);
        }
        if (!vazio("cst_619")) {
            if (vazio("vBCSTRet_620")) erro(base);
            if (vazio("pICMSSTRet_622")) erro(aliquota);
            if (vazio("vICMSSTRet_621")) erro(valor);
        }
    }
    return ok;
}

// Needs both the word, in either case, and the code somewhere in the reply. 108 is tested first
// and wins if both codes occur; without the word neither code counts.
bool sefazParalisada(const QString& retorno, const cte::LogCTe& log) {
    const bool paralisado = retorno.toUpper().contains(QLatin1String("PARALISADO"));
    if (paralisado && retorno.contains(QLatin1String("108"))) {
        log(QString::fromUtf8("SEFAZ: Serviço paralizado Momentaneamente"), CorLog::Vermelho);
        return true;
    }
    if (paralisado && retorno.contains(QLatin1String("109"))) {
        log(QString::fromUtf8("SEFAZ: Serviço paralizado sem Previsão"), CorLog::Vermelho);
        return true;
    }
    return false;
}

QString extrairProcEventoCTe(const QString& retorno) {
    // The first nine characters are dropped unseen, so the reply must carry a prefix of that
    // length; a shorter reply gives an empty text.
    const QString resto = retorno.mid(9);
    const qsizetype p = resto.indexOf(QLatin1String("</procEventoCTe>"));
    // Without the closing tag the text stays whole.
    return p < 0 ? resto : resto.left(p + 16);
}

}  // namespace edoc
