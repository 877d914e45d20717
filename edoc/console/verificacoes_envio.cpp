/*
 * Checks the vehicle and ICMS tags of a CT-e, interprets reply texts and appends MDF-e sections to
 * a TX2 list. The database work follows one pattern: reabre closes a query, binds its parameters
 * and opens it, and a Fecha declared right after closes it when the scope ends. The CT-e check
 * reports through the log callback it receives, and its result tells whether errors were found.
 * PartesMDFe creates its four queries once and reopens them for each document, adding lines to the
 * list the caller passes.
 */
#include "edoc/console/verificacoes_envio.h"
#include "edoc/console/painel_console.h"

#include "edoc/cte/registro_cte.h"
#include "edoc/manager/client/cliente_manager.h"
#include "edoc/tx2/tx2.h"

#include <data/data.h>

#include <QRegularExpression>

namespace edoc {

using cte::CorLog;

// Asks the manager for the settings of one document type and returns the value of the
// NumeroAutomatico line. An unlisted type sends no request and gives an empty string, as does a
// reply without that line.
QString lerNumeroAutomaticoManager(manager::ClienteManager& manager, const QString& tipoDocumento) {
    static const QStringList tipos = {QStringLiteral("NFCE"), QStringLiteral("NFE"), QStringLiteral("CTE"),
                                      QStringLiteral("MDFE")};
    if (!tipos.contains(tipoDocumento)) return {};
    const QString resposta = manager.get(QStringLiteral("/ManagerAPIWeb/") + tipoDocumento.toLower() +
                                         QStringLiteral("/modo?GetConfig=1"));
    // name=value lines; names are matched without case, as a list of values is.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    // In the pattern the pair of carriage return and line feed stands first, so it counts as one
    // break and not two.
    for (const QString& linha : resposta.split(quebra)) {
        // The first equals sign divides the line: "NumeroAutomatico=1=2" gives "1=2". Position 0
        // means a line without a name and -1 a line without the sign; both are passed over.
        const qsizetype igual = linha.indexOf(u'=');
        if (igual > 0 && linha.left(igual).compare(QLatin1String("NumeroAutomatico"), Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

bool ufValida(const QString& uf) {
    static const QString kUFs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    // An absent UF counts as valid, so a caller that requires one has to test for it separately.
    if (uf.isEmpty()) return true;
    // Two letters exactly: "S" or "SPM" would also sit on a boundary of the list.
    if (uf.size() != 2) return false;
    // The list is a run of two-letter codes, so a hit counts only at an even position: "mg"
    // becomes "MG", is found at 2 and passes, while "PM" is found at 1, across SP and MG, and
    // fails.
    const qsizetype p = kUFs.indexOf(uf.toUpper());
    return p >= 0 && p % 2 == 0;
}

namespace {

// Closes the query on leaving the scope, also through an exception. It does not own the query.
struct Fecha {
    TQuery* q;
    ~Fecha() { q->Close(); }
};

// Closing first makes Open run the SQL with the new values. Names that the SQL does not contain
// are skipped without error.
void reabre(TQuery* q, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
    q->Close();
    for (const auto& [nome, valor] : params)
        if (TParam* p = q->Params().FindParam(QLatin1String(nome))) {
            // A null says nothing about its type, so the parameter is declared as text before
            // being cleared. Other values are bound as numbers, which makes this unfit for text
            // parameters.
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

bool validarTagsCTe(TQuery* veiculos, TQuery* tags, const QString& numero, double id_cte, const cte::LogCTe& log) {
    bool ok = true;
    // This is the one place that turns the result to false. The first error also writes an empty
    // line ahead of it, to set the group apart in the log; checking then goes on, so a single run
    // lists them all.
    auto erro = [&](const QString& texto) {
        if (ok) log(QString(), CorLog::Vermelho);
        ok = false;
        log(QStringLiteral("ERRO TAG CTe ") + numero + texto, CorLog::Vermelho);
    };
    {
        TQuery* v = veiculos;
        reabre(v, {{"id_cte", id_cte}});
        // The enclosing block ends before the tag query is opened, so the vehicle query is already
        // closed by then.
        Fecha fecha{v};
        if (v->IsEmpty())
            log(QStringLiteral("ERRO CTE: ") + numero + QString::fromUtf8(". É necessário informar um veículo."),
                CorLog::Preto);
        for (v->First(); !v->Eof(); v->Next()) {
            const QString placa = campo(*v, "placa_334");
            // The length of the text is measured: "999999" passes and "1000000" is reported.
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
    TQuery* c = tags;
    reabre(c, {{"id_cte", id_cte}, {"hashCSRT", QVariant()}});
    Fecha fecha{c};
    const QString base = QString::fromUtf8(".O campo Base de Cálculo ICMS deverá ser preenchido.");
    const QString aliquota = QString::fromUtf8(".O campo Alíquota ICMS deverá ser preenchido.");
    const QString valor = QString::fromUtf8(".O campo Valor Imposto ICMS deverá ser preenchido.");
    const QString reducao = QString::fromUtf8(".O campo Alíquota Redução ICMS deverá ser preenchido.");
    auto vazio = [&](const char* nome) { return campo(*c, nome).isEmpty(); };
    if (!c->IsEmpty()) {
        // A filled cst field shows that its ICMS group is in use, and the group's fields must then
        // be filled too. With cst_609 present and vICMS_612 empty, one error about the tax value
        // is logged; a group without its cst is not examined.
        if (!vazio("cst_609")) {
            if (vazio("vBC_610")) erro(base);
            if (vazio("pICMS_611")) erro(aliquota);
            if (vazio("vICMS_612")) erro(valor);
        }
        if (!vazio("cst_613")) {
            // The reduction is also refused when it reads "0.00"; in the other fields a zero
            // counts as filled.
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

// The word is matched in any case and must come with one of the two codes; 108 is tried first. A
// reply with the word but neither code returns false and logs nothing.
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
    // The first nine characters are dropped before the search, so the position found counts from
    // the shortened text. The 16 added to it is the length of the closing tag, which stays in the
    // result.
    const QString resto = retorno.mid(9);
    const qsizetype p = resto.indexOf(QLatin1String("</procEventoCTe>"));
    // Without the closing tag the text stays whole.
    return p < 0 ? resto : resto.left(p + 16);
}

// ---------------------------------------------------------------- MDF-e sections

namespace {

TQuery* consulta(QObject* dono, const char* nome, const char* sql) { return consultaConsole(dono, nome, sql); }

// Writes the current row between its opening and closing lines; moving to the next row is left to
// the caller.
void secao(QStringList& l, const char* abre, const char* fecha, const TDataSet& q) {
    l << QLatin1String(abre);
    tx2::adicionarCamposTX2(l, q);
    l << QLatin1String(fecha);
}

}  // namespace

PartesMDFe::PartesMDFe() {
    // LPAD brings the number to 12 digits, so 12345 becomes 000000012345. Rows lacking the number
    // or the responsible CNPJ give no section.
    Q_TagsMDFeCiotRodoviario = consulta(&dono_, "Q_TagsMDFeCiotRodoviario", R"(/*9038*/
SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3,
       C.CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161,
       0 chave
  FROM KARVO_FIS.MDFE_CIOT C
 WHERE C.ID_MDFE = :ID_MDFE
   AND C.REGISTRO_CIOT IS NOT NULL
   AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL
 ORDER BY C.ID_MDFE_CIOT)");
    // Contractors are returned only if the MDF-e has neither a complete CIOT nor a toll voucher.
    // The contract number and value stay null unless NT_2022_001 is 1; a value of 1234.5 is
    // written as 1234.50.
    Q_TagsMDFeContratante = consulta(&dono_, "Q_TagsMDFeContratante", R"(/*9038*/
SELECT C.CPF_CONTRATANTE CPF_rodo_172,
       C.CNPJ_CONTRATANTE CNPJ_rodo_173,
       C.NOME_CONTRATANTE xNome_210,
       C.ID_ESTRANGEIRO idEstrangeiro_211,
       CASE WHEN NVL(:NT_2022_001, 0) = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,
       CASE WHEN NVL(:NT_2022_001, 0) = 1
            THEN TRIM(REPLACE(TO_CHAR(C.VALOR_GLOBAL_CONTRATO, 'FM99999999990.00'), ',', '.')) END vContratoGlobal_220,
       0 chave
  FROM KARVO_FIS.MDFE_CONTRATANTE C
 WHERE C.ID_MDFE = :ID_MDFE
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.MDFE_CIOT I
                    WHERE I.ID_MDFE = C.ID_MDFE AND I.REGISTRO_CIOT IS NOT NULL AND I.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = C.ID_MDFE)
 ORDER BY C.ID_MDFE_CONTRATANTE)");
    // The insurer's responsible party is recoded for the tag: 4 becomes 1, 5 becomes 2, and other
    // codes pass unchanged.
    Q_TagsMDFeSeguro = consulta(&dono_, "Q_TagsMDFeSeguro", R"(/*9038*/
SELECT DECODE(S.RESPONSAVEL_SEGURO, 4, 1, 5, 2, S.RESPONSAVEL_SEGURO) respSeg_153,
       S.CNPJ_RESPONSAVEL CNPJ_154,
       S.NOME_SEGURADORA xSeg_156,
       S.CNPJ_SEGURADORA CNPJ_157,
       S.NUMERO_APOLICE nApol_158,
       S.ID_MDFE_SEGURO ID_MDFE_SEGURO
  FROM KARVO_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE = :ID_MDFE
 ORDER BY S.ID_MDFE_SEGURO)");
    Q_TagsMDFeAverbacao = consulta(&dono_, "Q_TagsMDFeAverbacao", R"(/*9038*/
SELECT A.NUMERO_AVERBACAO nAver_159,
       A.ID_MDFE_SEGURO ID_MDFE_SEGURO
  FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO A
 WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO
   AND TRIM(A.NUMERO_AVERBACAO) IS NOT NULL
 ORDER BY A.ID_MDFE_SEGURO_AVERBACAO)");
}

PartesMDFe::~PartesMDFe() = default;

void PartesMDFe::incluirInfCIOTMDFe(double id, QStringList& tx2) {
    reabre(Q_TagsMDFeCiotRodoviario, {{"ID_MDFE", id}});
    Fecha fecha{Q_TagsMDFeCiotRodoviario};
    for (; !Q_TagsMDFeCiotRodoviario->Eof(); Q_TagsMDFeCiotRodoviario->Next())
        secao(tx2, "INCLUIRINFCIOT", "SALVARINFCIOT", *Q_TagsMDFeCiotRodoviario);
}

void PartesMDFe::incluirInfContratanteMDFe(double id, QStringList& tx2, bool nt2022001) {
    // The flag is bound as 1 or 0 because the SQL compares it with 1.
    reabre(Q_TagsMDFeContratante, {{"ID_MDFE", id}, {"NT_2022_001", nt2022001 ? 1 : 0}});
    Fecha fecha{Q_TagsMDFeContratante};
    for (; !Q_TagsMDFeContratante->Eof(); Q_TagsMDFeContratante->Next())
        secao(tx2, "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE", *Q_TagsMDFeContratante);
}

void PartesMDFe::incluirSeguroMDFe(double id, QStringList& tx2) {
    reabre(Q_TagsMDFeSeguro, {{"ID_MDFE", id}});
    Fecha fecha{Q_TagsMDFeSeguro};
    for (; !Q_TagsMDFeSeguro->Eof(); Q_TagsMDFeSeguro->Next()) {
        // The section is written by hand and not through secao, since the endorsements must stand
        // inside it. A policy with two endorsements gives incluirseg, its fields, two INCLUIRNAVER
        // to SALVARNAVER groups, and then salvarseg.
        tx2 << QStringLiteral("incluirseg");
        tx2::adicionarCamposTX2(tx2, *Q_TagsMDFeSeguro);
        reabre(Q_TagsMDFeAverbacao,
               {{"ID_MDFE_SEGURO", Q_TagsMDFeSeguro->FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsFloat()}});
        // Declared inside the loop, so the endorsements of one policy are closed before the next
        // policy is read.
        Fecha fechaAverbacao{Q_TagsMDFeAverbacao};
        for (; !Q_TagsMDFeAverbacao->Eof(); Q_TagsMDFeAverbacao->Next())
            secao(tx2, "INCLUIRNAVER", "SALVARNAVER", *Q_TagsMDFeAverbacao);
        tx2 << QStringLiteral("salvarseg");
    }
}

}  // namespace edoc
