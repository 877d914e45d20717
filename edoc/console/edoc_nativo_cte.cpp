// The component console's freight documents: the CT-e and trip tabs, the
// CT-e selection, the CT-e record and situation writes of the console, and
// the manager questions their sends ask.
#include "edoc/console/edoc_nativo.h"
#include "edoc/console/verificacoes_envio.h"
#include "edoc/cte/registro_cte.h"
#include "edoc/cte/situacoes_cte.h"
#include "edoc/gerenciador_edoc.h"
#include "edoc/secret.h"

#include "framework/forms/grid_columns.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QVBoxLayout>

#include <span>

namespace {

// Takes the company from the current row of the active list, then from the console's state, then
// from the session. A null field counts as absent, so a row without a company falls through to the
// next source.
int empresaDoConsole(TF_eDoc_Nativo& f) {
    if (TQuery* atual = f.datasetAtual())
        if (TField* e = atual->FindField(QStringLiteral("codigo_empresa")); e && !e->IsNull()) return e->AsInteger();
    // Zero or a negative number in the state means that no company was set there.
    return f.estado.vCodigoEmpresa > 0 ? f.estado.vCodigoEmpresa : EmpresaAtual().toInt();
}

// The CT-e of the CT-e tab: closed ones of selection key 15.
const char* const kCte = R"(/*9038*/
SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL,
       C.MODELO, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.SITUACAO,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,
       DECODE(C.TIPO_CTE, 0, 'Normal', 1, 'Complemento de Valores', 2, 'Anulação de Valores', 3, 'Substitutivo')
           DESCRICAO_TIPO_CTE,
       SEG.NUMERO_AVERBACAO,
       DECODE(SEG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') SITUACAO_AVERBACAO,
       C.DESTINATARIO_ID_ENTIDADE ID_ENTIDADE_DEST, DEST.NOME NOME_DEST, C.DATA_EMISSAO,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) VALOR_PREST_SERVICO_TOTAL,
       C.VALOR_TOTAL_CARGA, C.USUARIO_CRIACAO, C.ID_CTE, C.CHAVE_ACESSO,
       CASE WHEN C.NUMERO_PROTOCOLO IS NOT NULL
            THEN C.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(C.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') END PROTOCOLO,
       CASE WHEN C.NUMERO_PROTOCOLO_CANCELAMENTO IS NOT NULL
            THEN C.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(C.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS')
       END PROTOCOLO_CANCELAMENTO,
       C.USUARIO_CANCELAMENTO, EMI.CPF_CNPJ CNPJ, EMI.NOME, NVL(CAT.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,
       NULL LINHA_DIGITAVEL, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO, C.CODIGO_EMPRESA,
       C.FORMA_EMISSAO, C.TIPO_CTE, C.ID_CATEGORIA_CTE, C.OBSERVACOES
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE DEST ON DEST.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
  LEFT JOIN KARVO_FIS.CTE_SEGURO SEG
         ON SEG.ID_CTE_SEGURO = (SELECT MIN(S.ID_CTE_SEGURO) FROM KARVO_FIS.CTE_SEGURO S
                                  WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4)
 WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 15)
   AND C.FECHADO = 1
 ORDER BY C.NUMERO_DOCUMENTO)";

// One branch of the trip tab: `ligacao` ties the CT-e to an order of a trip of key 14.
QString ramoViagem(const char* ligacao) {
    // The argument becomes the join condition between the CT-e and the trip order. Both branches
    // share this text, so their columns agree in number and order, as UNION ALL needs. SEL starts
    // at 1 for situations P and D unless the category marks a manual document. The insurance join
    // takes the lowest id with responsible party 4, so a CT-e with several such policies still
    // gives one row.
    return QString::fromUtf8(R"(
SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END sel,
       C.MODELO modelo, C.ESPECIE especie, C.SERIE serie, C.NUMERO_DOCUMENTO numero_documento,
       V.ID_CTE_VIAGEM id_cte_viagem,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) situacao,
       CAT.DESCRICAO categoria, C.RECEBEDOR_ID_ENTIDADE id_entidade_recebedor, REC.NOME nome_recebedor,
       C.DATA_EMISSAO data_emissao, C.VALOR_TOTAL_CARGA valor_total_carga,
       NVL(C.VALOR_PREST_SERVICO_TOTAL, 0) valor_prestacao_servico_total, C.USUARIO_CRIACAO usuario_criacao,
       C.FORMA_EMISSAO forma_emissao, EMI.CPF_CNPJ cnpj, C.CODIGO_EMPRESA codigo_empresa,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) Modo,
       C.ID_CTE id_cte, NVL(CAT.DOCUMENTO_MANUAL, 0) documento_manual, SEG.NUMERO_AVERBACAO numero_averbacao,
       DECODE(SEG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') situacao_averbacao,
       C.CHAVE_ACESSO chave_acesso
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP ON %1
  JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN KARVO_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  JOIN KARVO_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_EMITENTE
  LEFT JOIN KARVO_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE
  LEFT JOIN KARVO_FIS.CTE_SEGURO SEG
         ON SEG.ID_CTE_SEGURO = (SELECT MIN(S.ID_CTE_SEGURO) FROM KARVO_FIS.CTE_SEGURO S
                                  WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4)
 WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14)
   AND KARVO.SO_NUMERO(EMI.CPF_CNPJ) = KARVO.SO_NUMERO(EV.CPF_CNPJ)
   AND C.FECHADO = 1)")
        .arg(QLatin1String(ligacao));
}

QString sqlViagem() {
    // A CT-e reaches its trip through its own order id or, failing that, through an order that
    // names the CT-e. The NOT EXISTS keeps the branches apart, since UNION ALL would show a CT-e
    // twice: if it holds order id 70 and order 70 exists, only the first branch can return it; if
    // the id is null, only the second can. The final ORDER BY sorts the joined result by the
    // column names of the first branch.
    return QStringLiteral("/*9038*/") + ramoViagem("VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO") +
           QStringLiteral("\nUNION ALL") +
           ramoViagem(
               "VP.ID_CTE = C.ID_CTE AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.CTE_VIAGEM_PEDIDO X "
               "WHERE X.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)") +
           QStringLiteral("\n ORDER BY especie, serie, numero_documento");
}

// The CT-e of selection key 1.
const char* const kCTeSelecionado = R"(/*9038*/
SELECT C.ID_CTE id_cte, C.SERIE serie, C.ESPECIE especie, C.NUMERO_DOCUMENTO numero_documento, C.SITUACAO situacao,
       C.CHAVE_ACESSO chave_acesso,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) Situacao_nota,
       SUBSTR(KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) Modo,
       C.DESTINATARIO_ID_ENTIDADE id_destinatario, DEST.NOME nome_destinatario,
       C.TOMADOR_ID_ENTIDADE id_tomador, TOM.NOME nome_tomador,
       C.RECEBEDOR_ID_ENTIDADE id_recebedor, REC.NOME nome_recebedor,
       C.EXPEDIDOR_ID_ENTIDADE id_expedidor, EXP.NOME nome_expedidor,
       C.REMETENTE_ID_ENTIDADE id_remetente, REM.NOME nome_remetente,
       C.FORMA_EMISSAO forma_emissao, C.TOMADOR_PAPEL tomador_papel,
       EMP.RAZAO_SOCIAL emitente_razao_social, EMP.CIDADE || ' - ' || EMP.UF emitente_cidade,
       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE,
              3, C.DESTINATARIO_ID_ENTIDADE, 4, C.TOMADOR_ID_ENTIDADE) id_entidade_email,
       NF.ID_NOTA_FISCAL id_nota_fiscal, C.EMITENTE_ID_ENTIDADE emitente_id_entidade,
       CF.SEQUENCIAL_CARTA_FRETE sequencial_carta_frete,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO E
                          WHERE E.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE) THEN 1 ELSE 0 END impressa,
       NVL(CAT.DOCUMENTO_MANUAL, 0) documento_manual,
       NVL(CAT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) documento_emitido_fora_sistema,
       NULL linha_digitavel, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) cte_importado_terceiro, C.ARQUIVO_CTE arquivo_cte,
       C.CODIGO_EMPRESA codigo_empresa
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL
  LEFT JOIN KARVO_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = C.ID_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE DEST ON DEST.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE TOM ON TOM.ID_ENTIDADE = C.TOMADOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REC ON REC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE EXP ON EXP.ID_ENTIDADE = C.EXPEDIDOR_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE
 WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1))";

// The names must match columns of the CT-e tab's query. SEL has to stay in capitals, because
// gradeComMarcacao compares it with its case when it makes the tick column. SITUACAO_NOTA is shown
// because SITUACAO holds the bare code in that query.
const fw::GridColumn kColunasCTe[] = {
    {"SEL", {""}, 24},
    {"MODELO", {"Mod"}, 36},
    {"ESPECIE", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 70},
    {"SITUACAO_NOTA", {"Situação"}, 110},
    {"MODO", {"Modo"}, 120},
    {"DESCRICAO_TIPO_CTE", {"Tipo Cte"}, 90},
    {"NUMERO_AVERBACAO", {"Averbação"}, 110},
    {"SITUACAO_AVERBACAO", {"Sit"}, 40},
    {"ID_ENTIDADE_DEST", {"Destinatário"}, 70},
    {"NOME_DEST", {"Razão Social"}, 200},
    {"DATA_EMISSAO", {"Emissão"}, 80},
    {"VALOR_PREST_SERVICO_TOTAL", {"Valor Total"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
    {"ID_CTE", {"ID"}, 60},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

// Here SITUACAO is already the readable description, as the trip query gives the function's result
// that name; the CT-e tab's query keeps the code under it.
const fw::GridColumn kColunasViagem[] = {
    {"SEL", {""}, 24},
    {"MODELO", {"Mod"}, 36},
    {"ESPECIE", {"Esp"}, 40},
    {"SERIE", {"Série"}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 70},
    {"ID_CTE_VIAGEM", {"Viagem"}, 60},
    {"SITUACAO", {"Situação"}, 110},
    {"MODO", {"Modo"}, 120},
    {"CATEGORIA", {"Cat"}, 110},
    {"NUMERO_AVERBACAO", {"Averbação"}, 110},
    {"SITUACAO_AVERBACAO", {"Sit"}, 40},
    {"ID_ENTIDADE_RECEBEDOR", {"Destinatário"}, 70},
    {"NOME_RECEBEDOR", {"Razão Social"}, 200},
    {"DATA_EMISSAO", {"Emissão"}, 80},
    {"VALOR_PRESTACAO_SERVICO_TOTAL", {"Valor Total"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
    {"ID_CTE", {"ID"}, 60},
    {"CHAVE_ACESSO", {"Chave Acesso"}, 290},
};

// Changes how the amounts are shown, not their values: 1234.5 appears with a thousands separator
// and two decimals. A name the dataset lacks is skipped.
void formataValores(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QLatin1String(c))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

}  // namespace

// Gives the queries their SQL and builds the two grids, but opens nothing. The queries read their
// ids from KARVO.CLAUSULA_IN, so they are opened later, once key 15, 14 or 1 has been filled.
void TF_eDoc_Nativo::montarAbasCTe() {
    Q_Cte->SQL().setText(QString::fromUtf8(kCte));
    Q_Viagem->SQL().setText(sqlViagem());
    // This query also picks the entity whose e-mail applies, by the payer's role: 0 takes the
    // sender, 1 the dispatcher, 2 the receiver, 3 the recipient and 4 the separate payer. With
    // role 2, id_entidade_email equals RECEBEDOR_ID_ENTIDADE; a role outside 0 to 4 gives null.
    Q_CTeSelecionado->SQL().setText(QString::fromUtf8(kCTeSelecionado));
    Q_Cte->AfterOpen = [this](TDataSet* d) { Q_CteAfterOpen(d); };
    // Formatting is hung on AfterOpen so that it is applied again whenever the list is reopened,
    // as remarcarSelecaoCTe does.
    Q_Viagem->AfterOpen = [](TDataSet* d) {
        formataValores(d, {"valor_total_carga", "valor_prestacao_servico_total"});
    };
    auto grade = [this](TTabSheet* aba, const char* nome, TQuery* q, std::span<const fw::GridColumn> colunas) {
        // The data source belongs to the console and the grid to its tab. The layout is installed
        // on the tab by its constructor, and the stretch of 1 lets the grid take the free space.
        TDBGrid* g = edoc::gradeComMarcacao(this, aba, nome, q, colunas);
        (new QVBoxLayout(aba))->addWidget(g, 1);
        return g;
    };
    cxGridDBTCTeAvulso = grade(TabSheetCTe, "cxGridDBTCTeAvulso", Q_Cte, kColunasCTe);
    cxGridDBTViagem = grade(TabSheetViagem, "cxGridDBTViagem", Q_Viagem, kColunasViagem);
}

void TF_eDoc_Nativo::Q_CteAfterOpen(TDataSet* d) {
    // The query returns the same service amount under two names, so both are formatted.
    formataValores(d, {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"});
}

void TF_eDoc_Nativo::Q_CanhotosAfterOpen(TDataSet* d) { formataValores(d, {"VALOR_TOTAL"}); }

void TF_eDoc_Nativo::habilitaEdocViagem(double, double) {}

namespace {

// The openers' common steps after the list: parameters, certificate, reasons,
// the CT-e modes and status, the reason box and the environment.
void prepararCTe(TF_eDoc_Nativo& f, bool modoAntesDoStatus) {
    // The parameters are those of the company in the current row, so the list must be open and
    // hold a row by now; both openers return earlier when it is empty. Without a current dataset
    // the company is bound as null.
    f.Q_Parametros->Close();
    TQuery* atual = f.datasetAtual();
    f.Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        ->setValue(atual ? atual->FieldByName(QStringLiteral("codigo_empresa"))->Value() : QVariant());
    f.Q_Parametros->Open();
    f.VerificaVencimentoCertificado(QStringLiteral("cte"));
    // Reads Q_Parametros, so it has to stay after the Open above.
    f.carregarMotivosContingencia(f.Q_Parametros->FieldByName(QStringLiteral("edoc_motivos_contingencia"))->AsString());
    f.carregarModosCTe();
    // The trip opener wants the first mode selected before the status query as well; the CT-e
    // opener leaves the choice alone until after it.
    if (modoAntesDoStatus) f.comboModo->setItemIndex(0);
    f.consultarStatusServicoCTe();
    // Done whatever the flag, so both openers end with the first mode selected.
    f.comboModo->setItemIndex(0);
    // A contingency reason is asked for only when the component works outside the normal mode.
    f.GroupBoxMotivoContingencia->setVisible(f.spdCTe->ModoOperacao != dfe::moNormal);
    f.lblAmbiente->setText(f.spdCTe->Ambiente == dfe::akProducao ? QString::fromUtf8("Produção")
                                                                 : QString::fromUtf8("Homologação"));
}

void prepararAbas(TF_eDoc_Nativo& f, TTabSheet* mostrada) {
    // Of these seven tabs the given one alone stays visible. A new tab must be added to this list,
    // or it would remain visible beside the chosen one.
    for (TTabSheet* t : {f.TabSheetMDFe, f.TabSheetNFSe, f.TabSheetOrdemCompra, f.TabSheetRomaneio, f.TabSheetNFe,
                         f.TabSheetViagem, f.TabSheetCTe})
        t->setTabVisible(t == mostrada);
    for (TBitBtn* b : {f.BtnCertificados, f.btnTermoCompromisso, f.btnComprovante}) b->setVisible(false);
    f.Panel4->setVisible(true);
    f.btnDocumentos->setVisible(true);
    f.LblDanfeDacte->setText(QStringLiteral("DACTE"));
}

}  // namespace

// Shows the CT-e of selection key 15, which the caller must have filled beforehand. An empty list
// gives a warning and returns without showing the form; otherwise the call blocks until the modal
// form is closed.
void TF_eDoc_Nativo::gerenciarCTe() {
    PageControl1->setActivePage(TabSheetCTe);
    prepararAbas(*this, TabSheetCTe);
    // Closing first makes Open run the SQL again, so the list follows the ids now stored under the
    // key and not those of an earlier call.
    Q_Cte->Close();
    Q_Cte->Open();
    if (Q_Cte->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    prepararCTe(*this, false);
    ShowModal();
    // The log is emptied once the form closes, and its temLinha property goes back to false with
    // it so that the flag agrees with the empty pane.
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

// The trip counterpart of gerenciarCTe: it expects the trip ids under key 14 and follows the same
// course, with the mode selected before the service status is asked.
void TF_eDoc_Nativo::gerenciarViagem() {
    prepararAbas(*this, TabSheetViagem);
    Q_Viagem->Close();
    Q_Viagem->Open();
    if (Q_Viagem->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    prepararCTe(*this, true);
    // The trip id comes from the row the query stands on after opening, which is why the empty
    // case has to be left before this point.
    habilitaEdocViagem(Q_Viagem->FieldByName(QStringLiteral("id_cte_viagem"))->AsFloat(), 0);
    ShowModal();
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

bool TF_eDoc_Nativo::abaCTeAtiva() const {
    TTabSheet* ativa = PageControl1->ActivePage();
    return ativa == TabSheetCTe || ativa == TabSheetViagem;
}

// Copies the ticked ids to key 1 and reopens the selection query on them. With nothing ticked the
// query comes back open and empty. It remains the console's own query, and the next call reopens
// it with other rows, so callers should finish with one selection before making another.
TQuery* TF_eDoc_Nativo::selecionarCTe() {
    // Without this the ids of an earlier selection would stay under key 1 and be returned along
    // with the new ones.
    LimpaClausulaIn(1);
    // With a page other than the CT-e tab active, the trip grid is read; abaCTeAtiva tells whether
    // one of the two tabs is active.
    TDBGrid* grade = PageControl1->ActivePage() == TabSheetCTe ? cxGridDBTCTeAvulso : cxGridDBTViagem;
    // The rows as the grid shows them, in its order.
    for (int r = 0; r < grade->RowCount(); ++r)
        if (grade->RowValue(r, QStringLiteral("SEL")).toString() == QLatin1String("1"))
            InsereClausulaIn(1, grade->RowValue(r, QStringLiteral("ID_CTE")).toString().toDouble());
    // The open result would still show the earlier ids, so the query runs again after the key has
    // been refilled.
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// Rereads the active list and ticks the selected CT-e again. The reopened query sets SEL from the
// situation, so a CT-e that has left P and D comes back as 0 and would lose its tick. Selected ids
// no longer in the list are passed over, and rows outside the selection keep the tick the query
// gave them.
void TF_eDoc_Nativo::remarcarSelecaoCTe(TQuery* selecao) {
    try {
        TQuery* atual = datasetAtual();
        if (!atual || !selecao) return;
        atual->Close();
        atual->Open();
        // The list is refreshed even when the selection is closed; only the ticking needs its
        // rows.
        if (!selecao->Active()) return;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            if (atual->Locate(QStringLiteral("id_cte"), selecao->FieldByName(QStringLiteral("id_cte"))->Value())) {
                atual->Edit();
                atual->FieldByName(QStringLiteral("sel"))->setValue(1);
                atual->Post();
            }
    } catch (const std::exception& e) {
        // A failure ends up in the log and goes no further, so a refresh that fails does not
        // interrupt the caller.
        exibirLog(QString::fromUtf8(e.what()), clBlack);
    } catch (...) {
        exibirLog(QStringLiteral("Falha ao marcar novamente os CTe selecionados."), clBlack);
    }
}

// ---------------------------------------------------------------- record and writes

edoc::cte::RegistroCTe& TF_eDoc_Nativo::registroCTe() {
    // Created on first use and kept by the console afterwards. The function handed over carries a
    // copy of the session's path and derives the key from it at each call, so it does not depend
    // on the query staying alive.
    if (!registroCTe_) {
        const QString caminho = Q_Cte->session().path();
        registroCTe_ = std::make_unique<edoc::cte::RegistroCTe>(
            [caminho](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(caminho), guardado); });
    }
    return *registroCTe_;
}

void TF_eDoc_Nativo::exibirLogCTe(const QString& texto, edoc::cte::CorLog cor) {
    // Green and red are mapped by name; whatever other value arrives is written in black.
    exibirLog(texto, cor == edoc::cte::CorLog::Verde ? clGreen : cor == edoc::cte::CorLog::Vermelho ? clRed : clBlack);
}

edoc::cte::SituacoesCTe& TF_eDoc_Nativo::situacoesCTe() {
    // Built once, on the session of Q_Cte. Its log callback points back to this console, so the
    // object must not outlive it.
    if (!situacoesCTe_)
        situacoesCTe_ = std::make_unique<edoc::cte::SituacoesCTe>(
            Q_Cte->session(), [this](const QString& t, edoc::cte::CorLog c) { exibirLogCTe(t, c); });
    return *situacoesCTe_;
}

void TF_eDoc_Nativo::setarFormaEmissaoCTe(TCTe& cte) {
    // Joins the mode and contingency reason chosen on the form with the server's date and time, so
    // the clock of the workstation plays no part.
    situacoesCTe().setarFormaEmissaoCTe(cte, formaEmissaoCTe(), motivoContingenciaAtual(), DataHoraServidor());
}

// ---------------------------------------------------------------- manager

QString TF_eDoc_Nativo::lerNumeroAutomaticoManager(const QString& tipoDocumento) {
    edoc::pdv::CuponsPDV& c = cupons();
    // The client is configured on first need, with the company found by empresaDoConsole. One that
    // is configured already is used as it stands, even if the current row belongs to another
    // company.
    if (!c.manager().configurado())
        c.setarParametrosEDocNFCe(empresaDoConsole(*this), TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
    return edoc::lerNumeroAutomaticoManager(c.manager(), tipoDocumento);
}

// ---------------------------------------------------------------- karvo-screen

namespace edoc {

// Builds a grid in which the tick column alone can be edited. The data source is owned by `dono`
// and the grid by `aba`, so neither is to be deleted by the caller.
TDBGrid* gradeComMarcacao(QObject* dono, QWidget* aba, const char* nome, TQuery* q,
                          std::span<const fw::GridColumn> colunas) {
    auto* ds = new TDataSource(dono);
    ds->setDataSet(q);
    auto* g = new TDBGrid(aba);
    g->setObjectName(QLatin1String(nome));
    g->setDataSource(ds);
    // The columns must be added before the loop below, which sets the properties of those already
    // there.
    fw::addColumns(g, colunas);
    for (int i = 0; i < g->Columns.Count(); ++i) {
        TColumn* c = g->Columns[i];
        const bool sel = c->FieldName() == QLatin1String("SEL");
        c->setReadOnly(!sel);
        if (sel) {
            c->setCheckBox(true);
            // These texts match the 1 and 0 that the queries return in SEL, and selecionarCTe
            // looks for the same "1".
            c->ValueChecked = QStringLiteral("1");
            c->ValueUnchecked = QStringLiteral("0");
        }
    }
    return g;
}

namespace {

// Fills key 15 (or 14) with the company's CT-e (trips) and opens the console on them.
void abrirConsoleCTeDemo(bool viagem) {
    TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    const int empresa = banco->Handle()->scalar(QStringLiteral("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")).toInt();
    std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(empresa);
    // The factory returns null when no console can be offered; leaving here keeps the selection
    // key as it was.
    if (!console) return;
    // Each tab's query reads its own key: 14 for trips, 15 for CT-e. Mixing them would open the
    // console on the wrong list.
    const int chave = viagem ? 14 : 15;
    LimpaClausulaIn(chave);
    // Both statements name their column ID, so one loop can serve trips and CT-e alike.
    auto ids = routines::consulta({viagem
                                       ? "SELECT ID_CTE_VIAGEM ID FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = :e"
                                       : "SELECT ID_CTE ID FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = :e",
                                   " ORDER BY 1"});
    ids->ParamByName(QStringLiteral("e"))->setValue(empresa);
    ids->Open();
    for (; !ids->Eof(); ids->Next()) InsereClausulaIn(chave, ids->FieldByName(QStringLiteral("ID"))->AsFloat());
    // Comes after the key is filled, because both methods open their query straight away and turn
    // back if it is empty.
    if (viagem)
        console->gerenciarViagem();
    else
        console->gerenciarCTe();
}

}  // namespace

void registraTelasConsoleCTe() {
    // The screens are registered as functions, so no database is touched until one of them is
    // opened.
    ui::registerScreen({"TF_eDoc_Nativo_CTe", QStringLiteral("the component console's CT-e tab on the company's CT-e"),
                        [](QWidget*) { abrirConsoleCTeDemo(false); }, "TF_eDoc_Nativo"});
    ui::registerScreen({"TF_eDoc_Nativo_Viagem",
                        QStringLiteral("the component console's trip tab on the company's trips"),
                        [](QWidget*) { abrirConsoleCTeDemo(true); }, "TF_eDoc_Nativo"});
}

}  // namespace edoc
