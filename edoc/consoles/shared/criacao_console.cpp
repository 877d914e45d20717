/*
 * Runs the bank-slip cycle of a console: find the titles of the visible tab, number them where
 * needed, register them with the service, download the slips and show one. The queries feed each
 * other through numbered key lists in KARVO.CLAUSULA_IN, which their BeforeOpen handlers clear and
 * refill: shipments under 13, notes under 9, titles under 10 and 12. FormCreateConsole has to run
 * between the construction of the hooks and the first run, because it saves the SQL text that each
 * reopening restores. The service, the slip viewer and the certificate dialog are registered once
 * for the whole process.
 */
#include "edoc/consoles/shared/criacao_console.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/text_sql.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace edoc {

namespace {

// A function-local static is built on first use, so a client can be registered from another file's
// static initialiser without depending on initialisation order.
std::shared_ptr<ServicoPlugBoleto>& servico() {
    static std::shared_ptr<ServicoPlugBoleto> s;
    return s;
}
ImpressaoBoletoGerado& impressao() {
    static ImpressaoBoletoGerado i;
    return i;
}
ImpressaoCertificado& certificado() {
    static ImpressaoCertificado c;
    return c;
}
// Static, so a replacement set through defineEspera applies to every HooksPlugBoleto; while it is
// empty, the event loop in incluirBoletosPlugBoleto does the waiting.
std::function<void(int)>& espera() {
    static std::function<void(int)> e;
    return e;
}

// Open titles of collection kind 'CO' with what a slip needs; the default
// account is the correspondent's, else the title's, else the bank's.
const char* const kSqlParametrosPlugBoleto = R"(/*PRG# 9070*/
SELECT T.* FROM (
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO,
       DECODE(:OPCAO_VALOR, 0, T.VALOR,
                            1, KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER),
                               KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER)) VALOR,
       TRUNC(:DATA_BASE) DATA_BASE, NVL(T.DESCONTO, 0) DESCONTO, NVL(T.MORA_DIARIA, 0) JUROS, NVL(T.MULTA, 0) MULTA,
       E.NOME SACADO_NOME, E.CPF_CNPJ SACADO_CPF_CNPJ, E.ENDERECO SACADO_ENDERECO, E.NUMERO SACADO_NUMERO,
       E.BAIRRO SACADO_BAIRRO, E.CIDADE SACADO_CIDADE, E.UF SACADO_UF, C.CEP SACADO_CEP,
       'Brasil' SacadoEnderecoPais,
       T.CODIGO_EMPRESA, EM.CGC CNPJ, EM.RAZAO_SOCIAL NOME_EMPRESA,
       LPAD(CT.CODIGO_BANCO, 3, '0') CODIGO_BANCO, CT.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,
       CT.NUMERO_CONTA, CT.DIGITO DIGITO_CONTA, CT.CODIGO_CEDENTE,
       CT.CODIGO_CEDENTE || DECODE(CT.DIGITO_CEDENTE, NULL, '', '-' || CT.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO,
       CT.CARTEIRA, CT.DIAS_PROTESTO, CT.TIPO_IMPRESSAO_PLUGBOLETO,
       NS.NOTA_SAIDA, T.SEQUENCIAL_NOTA_SAIDA, T.ID_INTEGRACAO_PLUGBOLETO,
       'true' hibrido,
       NVL(H.HOMOLOGADO, 0) conta_homologada
  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.ESPECIE_COBRANCA EC, KARVO_FIN.CLIENTE C, KARVO_VEN.ENTIDADE E,
       KARVO_FIS.EMPRESA EM, KARVO_FIN.BANCO B, KARVO_FIN.CONTA_CORRENTE CT, KARVO_MAT.NOTA_SAIDA NS,
       KARVO_FIN.HOMOLOGACAO_BOLETO H
 WHERE T.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA
   AND EC.TIPO = 'CO'
   AND T.DATA_BAIXA IS NULL
   AND T.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
   AND C.ID_ENTIDADE = E.ID_ENTIDADE(+)
   AND T.CODIGO_EMPRESA = EM.CODIGO_EMPRESA
   AND T.CODIGO_BANCO = B.CODIGO_BANCO(+)
   AND NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) = CT.SEQUENCIAL_CONTA_CORRENTE(+)
   AND T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA(+)
   AND T.ID_ESPECIE_COBRANCA = H.ID_ESPECIE_COBRANCA(+)
   AND CT.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE(+)
/*CRITERIO-00(R) AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 10) CRITERIO-00(R)*/
/*CRITERIO-01(R) AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 9) CRITERIO-01(R)*/
) T)";

// Builds a closed query that `dono` owns and deletes; the parameters are bound later, by the
// BeforeOpen handlers.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

// The Close forces a new execution and with it BeforeOpen, so the key lists are rebuilt from the
// current rows.
void reabre(TQuery* q) {
    q->Close();
    q->Open();
}

// A null tab counts as hidden.
bool visivel(TTabSheet* aba) { return aba && aba->TabVisible(); }

}  // namespace

// Registering a null pointer withdraws the service; incluirBoletosPlugBoleto then stops after
// reporting it as unavailable.
void defineServicoPlugBoleto(std::shared_ptr<ServicoPlugBoleto> s) { servico() = std::move(s); }
std::shared_ptr<ServicoPlugBoleto> servicoPlugBoleto() { return servico(); }
void defineImpressaoBoletoGerado(ImpressaoBoletoGerado i) { impressao() = std::move(i); }
void defineImpressaoCertificado(ImpressaoCertificado c) { certificado() = std::move(c); }

// The dialog works on the key of the outgoing note while the callers hold NF-e ids, so each id is
// translated by its own query. With no dialog registered a single message is shown, whatever the
// number of notes.
void imprimeCertificados(QWidget* dono, const QVariantList& notasFiscais) {
    if (!certificado()) {
        MessageDlg(QString::fromUtf8(kImpressaoCertificadoIndisponivel), mtInformation, mbOK);
        return;
    }
    for (const QVariant& id : notasFiscais) {
        auto q = routines::consulta({"SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"});
        q->ParamByName("ID")->setValue(id);
        q->Open();
        // An id without a row in NOTA_FISCAL is passed over and the remaining ones still print.
        if (!q->Eof()) certificado()(dono, q->Fields(0)->Value());
    }
}

void HooksPlugBoleto::defineEspera(std::function<void(int)> e) { espera() = std::move(e); }

// `estado` is kept by reference and must outlive this object. The handlers below capture `this`
// while the queries belong to `dono`, so the object must stay at its address for as long as one of
// these queries can be opened.
HooksPlugBoleto::HooksPlugBoleto(QObject* dono, ConsoleBoletos console, EstadoConsole& estado)
    : c_(std::move(console)), estado_(estado) {
    Q_ParametrosPlugBoleto = consulta(dono, "Q_ParametrosPlugBoleto", QString::fromUtf8(kSqlParametrosPlugBoleto));
    Q_NotasPlugBoleto = consulta(dono, "Q_NotasPlugBoleto",
                                 QStringLiteral("SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA\n"
                                                "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
                                                " WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN "
                                                "WHERE CHAVE = 13)"));
    Q_NotaSaidaPlugBoleto = consulta(dono, "Q_NotaSaidaPlugBoleto",
                                     QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER\n"
                                                    "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_MAT.NOTA_SAIDA NS\n"
                                                    " WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                                    "   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    // Executed after the registration, so it sees the values stored by then,
    // ID_INTEGRACAO_PLUGBOLETO among them.
    Q_SolicitaPlugBoleto = consulta(dono, "Q_SolicitaPlugBoleto",
                                    QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, "
                                                   "EM.CGC CNPJ\n"
                                                   "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIS.EMPRESA EM\n"
                                                   " WHERE T.CODIGO_EMPRESA = EM.CODIGO_EMPRESA\n"
                                                   "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM "
                                                   "KARVO.CLAUSULA_IN WHERE CHAVE = 12)"));
    // The account's own text wins when UTILIZA_OBSERVACAO_BOLETO is 1; with 0 or null the bank's
    // text is used.
    Q_Obs_Bancos = consulta(dono, "Q_Obs_Bancos",
                            QStringLiteral("SELECT CASE WHEN NVL(CT.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CT.OBSERVACAO_BOLETO\n"
                                           "            ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
                                           "  FROM KARVO_FIN.CONTA_CORRENTE CT, KARVO_FIN.BANCO B\n"
                                           " WHERE CT.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
                                           "   AND B.CODIGO_BANCO = :BANCO"));
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet* d) { Visi(d); };
    Q_NotasPlugBoleto->BeforeOpen = [this](TDataSet* d) { Q_NotasPlugBoletoBeforeOpen(d); };
    Q_NotaSaidaPlugBoleto->BeforeOpen = [this](TDataSet* d) { Q_NotaSaidaPlugBoletoBeforeOpen(d); };
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet* d) { Q_SolicitaPlugBoletoBeforeOpen(d); };
    Q_Obs_Bancos->BeforeOpen = [this](TDataSet* d) { Q_Obs_BancosBeforeOpen(d); };
}

void FormCreateConsole(EstadoConsole& estado, const HooksPlugBoleto& hooks, TTabSheet* TabSheetDFe) {
    // Taken while the text is still as the constructor set it. Visi later switches a criterion on
    // and appends an ORDER BY, and neither may get into the saved copy.
    estado.FSQLPlugBoleto = hooks.Q_ParametrosPlugBoleto->SQL().Text();
    estado.FSemControle = false;
    estado.vParametroDataFaturamento = 0;
    estado.vDataFaturamento.clear();
    estado.V_ValidaSigSifApuracaoFechamentoAbate = false;
    estado.V_ExistGuiaRecolhimento = false;
    if (TabSheetDFe) TabSheetDFe->setTabVisible(false);
}

// Prepares the slip parameters for the visible tab: its notes or titles go into a key list and the
// matching criterion in the SQL is activated. Since it appends to the SQL, each opening must start
// from the saved text, as in reabrirParametrosPlugBoleto; a bare Close and Open would add a second
// ORDER BY.
void HooksPlugBoleto::Visi(TDataSet*) {
    TQuery& q = *Q_ParametrosPlugBoleto;
    // Key `chave` gets `campo` of every row of `origem`; only block `bloco` stays on.
    auto restringe = [&](int chave, TQuery* origem, const char* campo, const char* bloco) {
        // Without the clearing, keys of an earlier run would widen the selection.
        LimpaClausulaIn(chave);
        // Fires the source's own BeforeOpen. On the shipment tab the chain is therefore
        // Q_Romaneio, key 13, Q_NotasPlugBoleto, key 9 and then this query.
        reabre(origem);
        for (origem->First(); !origem->Eof(); origem->Next())
            InsereClausulaIn(chave, origem->FieldByName(QLatin1String(campo))->AsFloat());
        AtivaTrechosSQL(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
        AtivaTrechosSQL(q, {QLatin1String(bloco)}, true);
    };
    // The shipment tab is asked first and wins if both are visible.
    if (visivel(c_.TabSheetRomaneio))
        restringe(9, Q_NotasPlugBoleto, "sequencial_nota_saida", "CRITERIO-01");
    else if (visivel(c_.TabSheetNFe))
        restringe(10, Q_NotaSaidaPlugBoleto, "SEQUENCIAL_TITULO_RECEBER", "CRITERIO-00");
    // The base text wraps its SELECT in an inline view named T, which is why NOTA_SAIDA, read from
    // NS inside, is sorted as T.NOTA_SAIDA here.
    q.SQL().Add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    // 0 makes the DECODE return the title's VALOR; 1 would return the open amount and another
    // number the updated one.
    q.ParamByName("OPCAO_VALOR")->setValue(0);
    q.ParamByName("DATA_BASE")->setValue(QDateTime(hostdb::clock::today(), QTime(0, 0)));
}

// Walks the console's own shipment query and leaves its cursor past the last row. If that query is
// null or closed, key 13 stays empty and no notes are found.
void HooksPlugBoleto::Q_NotasPlugBoletoBeforeOpen(TDataSet*) {
    LimpaClausulaIn(13);
    TQuery* r = c_.Q_Romaneio;
    if (!r || !r->Active()) return;
    for (r->First(); !r->Eof(); r->Next())
        InsereClausulaIn(13, int(r->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()));
}

// Takes only the current row of Q_NFe. Without one the parameter is null, and a comparison with
// null matches no title.
void HooksPlugBoleto::Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet*) {
    const bool temNota = c_.Q_NFe && c_.Q_NFe->Active() && !c_.Q_NFe->IsEmpty();
    Q_NotaSaidaPlugBoleto->ParamByName("ID_NOTA_FISCAL")
        ->setValue(temNota ? c_.Q_NFe->FieldByName("ID_NOTA_FISCAL")->Value() : QVariant());
}

// Q_ParametrosPlugBoleto must still be open, as its titles become key 12; when it is closed the
// list is empty and imprimirBoletosPlugBoleto returns early.
void HooksPlugBoleto::Q_SolicitaPlugBoletoBeforeOpen(TDataSet*) {
    LimpaClausulaIn(12);
    TQuery* p = Q_ParametrosPlugBoleto;
    if (!p->Active()) return;
    for (p->First(); !p->Eof(); p->Next()) InsereClausulaIn(12, p->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
}

// Binds the bank and account of the row on which Q_ParametrosPlugBoleto stands at this moment, so
// the query has to be reopened when that row changes.
void HooksPlugBoleto::Q_Obs_BancosBeforeOpen(TDataSet*) {
    TQuery* p = Q_ParametrosPlugBoleto;
    const bool temLinha = p->Active() && !p->IsEmpty();
    Q_Obs_Bancos->ParamByName("BANCO")->setValue(temLinha ? p->FieldByName("CODIGO_BANCO")->Value() : QVariant());
    Q_Obs_Bancos->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        ->setValue(temLinha ? p->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value() : QVariant());
}

void HooksPlugBoleto::abrirNotasPlugBoleto() {
    if (visivel(c_.TabSheetRomaneio))
        reabre(Q_NotasPlugBoleto);
    else if (visivel(c_.TabSheetNFe))
        reabre(Q_NotaSaidaPlugBoleto);
}

void HooksPlugBoleto::reabrirParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto->Close();
    // The last Visi left its changes in the SQL, so the saved text goes back before Open.
    Q_ParametrosPlugBoleto->SQL().setText(estado_.FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

// Answers by the default account of the first title. An account with ID_CONTA_PLUGBOLETO gives
// 'PG' whatever its own type: 'PM' with that id becomes 'PG', without it stays 'PM'. No title, no
// account or a null type gives 'SM'. The parameter query is left open and the key lists filled.
QString HooksPlugBoleto::tipoRemessaContaPadrao() {
    abrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    auto q = routines::consulta({" SELECT  CASE WHEN CT.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE  CT.TIPO_REMESSA  END "
                                 "TIPO_REMESSA ",
                                 "   FROM KARVO_FIN.CONTA_CORRENTE CT ",
                                 "  WHERE CT.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE "});
    q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        ->setValue(Q_ParametrosPlugBoleto->IsEmpty() ? QVariant()
                                                     : Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
    q->Open();
    const QString tipo = q->IsEmpty() ? QString() : q->FieldByName("TIPO_REMESSA")->AsString();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

void HooksPlugBoleto::gerarNossoNumeroTitulo(const QVariant& titulo) {
    TDatabase* db = Q_ParametrosPlugBoleto->Database();
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        auto q = routines::consulta(
            {"begin", "  karvo_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);           ", "end;"});
        q->ParamByName("p_sequencial_titulo_receber")->setValue(titulo);
        q->ExecSQL();
        db->Commit();
    } catch (const std::exception&) {
        if (db->InTransaction()) db->Rollback();
    }
}

void HooksPlugBoleto::incluirBoletosPlugBoleto() {
    abrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    TQuery* p = Q_ParametrosPlugBoleto;
    const QString banco = p->IsEmpty() ? QString() : p->FieldByName("NUMERO_TITULO_BANCO")->AsString();
    // The first row decides for the whole set: an empty number or "." there sends every title
    // through the number generation.
    if (!p->IsEmpty() && (banco.isEmpty() || banco == QLatin1String("."))) {
        QVariantList titulos;
        // The keys are gathered first, so the cursor is not being walked while the procedure
        // changes and commits the same titles.
        for (p->First(); !p->Eof(); p->Next()) titulos << p->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
        for (const QVariant& t : titulos) gerarNossoNumeroTitulo(t);
        // Fetches the generated numbers, which the result set opened earlier does not hold.
        reabrirParametrosPlugBoleto();
    }
    if (c_.adicionaLinha) c_.adicionaLinha(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."));
    // The local copy keeps the client alive through the registration even if another one is
    // registered meanwhile.
    const std::shared_ptr<ServicoPlugBoleto> s = servico();
    if (!s) {
        if (c_.adicionaLinha) c_.adicionaLinha(QString::fromUtf8(kServicoPlugBoletoIndisponivel));
        fecharConsultasPlugBoleto();
        return;
    }
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor also when the service throws. The block ends before the slip is
        // shown, so the viewer does not open under the wait cursor.
        struct Restaura {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        s->IncluiBoletosPlugBoleto(*p, *Q_Obs_Bancos, c_.log);
        if (espera())
            espera()(150);
        else {
            // Keeps repainting during the pause but holds back clicks and keys, which could
            // otherwise start a second run.
            QEventLoop laco;
            QTimer::singleShot(150, &laco, &QEventLoop::quit);
            laco.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    imprimirBoletosPlugBoleto();
    fecharConsultasPlugBoleto();
}

// Relies on incluirBoletosPlugBoleto having found a service, because servico() is used here
// without a test.
void HooksPlugBoleto::imprimirBoletosPlugBoleto() {
    reabre(Q_SolicitaPlugBoleto);
    if (Q_SolicitaPlugBoleto->IsEmpty()) return;
    servico()->BaixaBoletosPlugBoleto(*Q_SolicitaPlugBoleto, QStringLiteral("GESTAO_VENDAS"), QString(),
                                      QStringLiteral("E-DOC"));
    // All titles of key 12 are downloaded, but the viewer is called for the first one only.
    Q_SolicitaPlugBoleto->First();
    const double titulo = Q_SolicitaPlugBoleto->FieldByName("sequencial_titulo_receber")->AsFloat();
    if (impressao())
        impressao()(true, titulo);
    else if (c_.adicionaLinha)
        c_.adicionaLinha(QString::fromUtf8(kImpressaoBoletoIndisponivel));
}

void HooksPlugBoleto::fecharConsultasPlugBoleto() {
    for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    for (TQuery* q : {Q_SolicitaPlugBoleto, Q_ParametrosPlugBoleto, Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_Obs_Bancos})
        q->Close();
}

}  // namespace edoc
