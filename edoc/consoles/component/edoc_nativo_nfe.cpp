// The component console on NF-e: the purchase-order and note openers, the
// selection of the ticked notes (key 1), the send and resolve drivers and the
// selection buttons of the grids.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/impressao_layout.h"

#include "edoc/consoles/shared/painel_console.h"
#include "edoc/consoles/manager/consultas_edoc.h"
#include "secrets/secret.h"
#include "edoc/nfe/component/email_nfe.h"
#include "edoc/nfe/component/resolve_nfe.h"
#include "edoc/nfe/component/selecao_nfe.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

const char* const kSemDocumentos = "Nenhum documento eletrônico (Próprio) a ser gerenciado";

// The order's notes: entry notes of its settlements, their return notes, the
// notes of cancelled settlements and the complements; only of closed
// settlements unless the note is authorised, cancelled or denied.
const char* const kOrdemCompra = R"(/*9038*/
SELECT DECODE(N.SITUACAO, 'P', 1, 'D', 1, 0) SEL, X.TIPO,
       NVL(M.CODIGO_MODELO, NVL(CE.CODIGO_MODELO, N.CODIGO_MODELO)) MODELO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,
       N.SITUACAO, SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.CATEGORIA, N.ID_ENTIDADE_DEST,
       N.DEST_NOME NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, N.USUARIO_CRIACAO, N.DATA_CRIACAO,
       N.ID_NOTA_FISCAL, N.CHAVE_ACESSO_NFE CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO
  FROM (SELECT 'E' TIPO, NE.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_FISCAL AN, KARVO_MAT.NOTA_ENTRADA NE
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND AN.ID_ACERTO = A.ID_ACERTO
           AND AN.TIPO_NOTA IN ('F', 'P') AND NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA
        UNION
        SELECT 'S' TIPO, NF.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_NFE.NOTA_FISCAL NF
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND NF.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO
        UNION
        SELECT 'S' TIPO, NF.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_CANCELADA C, KARVO_NFE.NOTA_FISCAL NF
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND C.ID_ACERTO = A.ID_ACERTO
           AND NF.SEQUENCIAL_NOTA_SAIDA = C.SEQUENCIAL_NOTA_SAIDA
        UNION
        SELECT 'E' TIPO, NE.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA NE
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO
        UNION
        SELECT 'E' TIPO, NC.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_FISCAL AN, KARVO_MAT.NOTA_ENTRADA NE, KARVO_MAT.NOTA_ENTRADA NC
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND AN.ID_ACERTO = A.ID_ACERTO AND AN.TIPO_NOTA = 'F'
           AND NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA AND NC.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA
           AND NC.SERIE_COMPLEMENTO = NE.SERIE AND NC.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
           AND NC.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
        UNION
        SELECT 'E' TIPO, NE.ID_NOTA_FISCAL, A.ENCERRADO
          FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_CANCELADA C, KARVO_MAT.NOTA_ENTRADA NE
         WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND C.ID_ACERTO = A.ID_ACERTO
           AND NE.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA) X
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = X.ID_NOTA_FISCAL
  LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = N.CODIGO_MODELO
  LEFT JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = N.CATEGORIA
 WHERE X.ENCERRADO = 1 OR N.SITUACAO IN ('A', 'C', 'G')
 ORDER BY X.TIPO, N.ID_NOTA_FISCAL)";

// The note of the NF-e tab.
const char* const kNFe = R"(/*9038*/
SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, 1 SEL, N.SITUACAO, N.ORIGEM, N.SEQUENCIAL_NOTA,
       DECODE(N.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO, N.NUMERO_DOCUMENTO, N.SERIE, N.ESPECIE,
       N.ID_ENTIDADE_DEST, N.DEST_NOME NOME_DEST, N.DATA_EMISSAO, N.VALOR_TOTAL, N.CHAVE_ACESSO_NFE CHAVE_ACESSO,
       V.CNPJ_EMIT, SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,
       CASE WHEN N.NUMERO_PROTOCOLO IS NOT NULL
            THEN N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') END PROTOCOLO,
       CASE WHEN N.PROTOCOLO_CANCELAMENTO IS NOT NULL
            THEN N.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') END
            PROTOCOLO_CANCELAMENTO,
       N.USUARIO_CRIACAO, N.USUARIO_CANCELAMENTO, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO,
       KARVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.ID_NOTA_FISCAL) LINHA_DIGITAVEL
  FROM KARVO_NFE.NOTA_FISCAL N
  JOIN KARVO_NFE.VW_NFE2 V ON V.ID_NOTA = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND (V.VISUALIZAR = 1 OR (SELECT MAX(K.CODIGO_PAIS_EMPRESA) FROM KARVO.CONFIG_KARVO K) = 5860))";

// The ticked notes (key 1).
const char* const kNFeSelecionada = R"(/*9038*/
SELECT N.ID_NOTA_FISCAL, N.SERIE, N.ESPECIE, N.NUMERO_DOCUMENTO, N.SITUACAO, N.CHAVE_ACESSO_NFE CHAVE_ACESSO,
       SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.ID_ENTIDADE_DEST,
       N.DEST_NOME NOME_DEST, N.SEQUENCIAL_NOTA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, E.RAZAO_SOCIAL NOME_EMPRESA,
       E.CIDADE || ' - ' || E.UF CIDADE, N.CODIGO_EMPRESA, NVL(PV.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,
       NVL(PV.IMPRIME_DOCUMENTO_PDF, 0) IMPRIME_DOCUMENTO_PDF,
       KARVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.ID_NOTA_FISCAL) LINHA_DIGITAVEL, 0 CTE_IMPORTADO_TERCEIRO,
       N.ARQUIVO_NFE, N.NUMERO_RECIBO, N.ID_RECEPCAO_PRODUTO, N.SEQUENCIAL_PEDIDO_DESTINO, S.SEQUENCIAL_PEDIDO,
       (SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
           AND IP.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR, 0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO
  FROM KARVO_NFE.NOTA_FISCAL N
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
 WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)
 ORDER BY N.DATA_CRIACAO, N.SERIE, N.ESPECIE, N.NUMERO_DOCUMENTO)";

// The outgoing notes of the shipments of selection key 14, with their
// recipient, carrier, order, category, the collection kind of the order
// and the bank of the note's receivables.
const char* const kRomaneio = R"(/*9038*/
SELECT DECODE(N.SITUACAO, 'P', 1, 'D', 1, 0) SEL, NVL(N.CODIGO_MODELO, '55') MODELO, N.ESPECIE, N.SERIE,
       N.NUMERO_DOCUMENTO, S.SEQUENCIAL_ROMANEIO, N.SITUACAO, SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100)
       SITUACAO_NOTA, SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, P.NUMERO_PEDIDO PEDIDO,
       DECODE(NVL(P.REENTREGA, 0), 1, 'Sim', 'Não') REENTREGA,
       (SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA S2, KARVO_VEN.PEDIDO P2, KARVO_NFE.NOTA_FISCAL N2
         WHERE S2.SEQUENCIAL_ROMANEIO IN (SELECT C2.NUMERO FROM KARVO.CLAUSULA_IN C2 WHERE C2.CHAVE = 14)
           AND N2.SEQUENCIAL_NOTA_SAIDA = S2.SEQUENCIAL_NOTA_SAIDA
           AND P2.SEQUENCIAL_PEDIDO = S2.SEQUENCIAL_PEDIDO AND NVL(P2.REENTREGA, 0) = 1) QTDE_REENTREGA,
       N.ID_ENTIDADE_DEST, N.DEST_NOME NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL,
       EC.DESCRICAO ESPECIE_COBRANCA,
       (SELECT MIN(T.CODIGO_BANCO) FROM KARVO_FIN.TITULO_RECEBER T
         WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) BANCO,
       CP.DESCRICAO CATEGORIA, N.USUARIO_CRIACAO, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO_NFE CHAVE_ACESSO, S.PESO_BRUTO,
       T.RAZAO_SOCIAL TRANSPORTADORA, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, S.SEQUENCIAL_NOTA_SAIDA,
       S.SEQUENCIAL_PEDIDO
  FROM KARVO_MAT.NOTA_SAIDA S
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T
    ON T.SEQUENCIAL_TRANSPORTADORA = NVL(S.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)
  LEFT JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE S.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 14)
 ORDER BY N.NUMERO_DOCUMENTO)";

QString linhas(const char* const* sql) {
    QStringList l;
    for (; *sql; ++sql) l << QString::fromUtf8(*sql);
    return l.join(QLatin1Char('\n'));
}

void escondeAbas(TF_eDoc_Nativo& f, TTabSheet* mostrada) {
    for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetOrdemCompra, f.TabSheetCTe, f.TabSheetViagem,
                         f.TabSheetNFSe, f.TabSheetMDFe, f.TabSheetDFe})
        t->setTabVisible(t == mostrada);
}

bool visivel(TTabSheet* t) { return t->TabVisible(); }

}  // namespace

void TF_eDoc_Nativo::ligarComandosNFe() {
    Q_OrdemCompra->SQL().setText(QString::fromUtf8(kOrdemCompra));
    Q_NFe->SQL().setText(QString::fromUtf8(kNFe));
    Q_NFeSelecionada->SQL().setText(QString::fromUtf8(kNFeSelecionada));
    Q_Romaneio->SQL().setText(QString::fromUtf8(kRomaneio));
    Q_NotasDestinadas->SQL().setText(linhas(edoc::manager::sql::kNotasDestinadas));
    Q_NFe->AfterOpen = [this](TDataSet* d) { Q_NFeAfterOpen(d); };
    Q_OrdemCompra->AfterOpen = [this](TDataSet* d) { Q_NFeAfterOpen(d); };
    Q_NotasDestinadas->AfterOpen = [this](TDataSet* d) { Q_NFeAfterOpen(d); };
    defineComando(btnEnvia, [this] { btnEnviaClick(btnEnvia); });
    defineComando(btnResolve, [this] { btnResolveClick(btnResolve); });
    btnEnvia->setEnabled(true);
    btnResolve->setEnabled(true);
    for (auto [b, f] : {std::pair{btnSelecionarTodos, &TF_eDoc_Nativo::b_SelecionarTodosClick},
                        std::pair{btnLimpar, &TF_eDoc_Nativo::b_DesmarcarTodosClick},
                        std::pair{btnInverter, &TF_eDoc_Nativo::b_InverterSelecaoClick}}) {
        b->setEnabled(true);
        b->OnClick = [this, f](QObject* s) { (this->*f)(s); };
    }
}

void TF_eDoc_Nativo::Q_NFeAfterOpen(TDataSet* DataSet) {
    if (TField* f = DataSet->FindField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

// ---------------------------------------------------------------- openers

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    escondeAbas(*this, TabSheetOrdemCompra);
    btnComprovante->setVisible(false);
    for (int i = 0; i < DBTVOrdemCompra->Columns.Count(); ++i)
        if (DBTVOrdemCompra->Columns[i]->FieldName() == QLatin1String("ID_NOTA_FISCAL"))
            DBTVOrdemCompra->Columns[i]->setVisible(false);
    Panel4->setVisible(true);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("id_ordem_compra_gado")->setValue(id_ordem_compra);
    Q_OrdemCompra->Open();
    estado.V_ValidaSigSifApuracaoFechamentoAbate = false;
    estado.V_ExistGuiaRecolhimento = false;
    struct Limpa {
        TF_eDoc_Nativo* f;
        ~Limpa() { f->estado.V_ValidaSigSifApuracaoFechamentoAbate = f->estado.V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    if (Q_OrdemCompra->IsEmpty()) {
        MessageDlg(QString::fromUtf8(kSemDocumentos), mtWarning, mbOK);
        return;
    }
    prepararModoEmissao(true);
    carregarMotivosContingencia(Q_Parametros->FieldByName("edoc_motivos_contingencia")->AsString());
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    pnlVerificaCertificado->setVisible(true);
    guardasCancelamentoOrdemCompra(id_ordem_compra, Q_OrdemCompra->FieldByName("CODIGO_EMPRESA")->AsFloat());
    abre(TabSheetOrdemCompra);
}

bool TF_eDoc_Nativo::lerParametrosVendas(const QVariant& codigoEmpresa) {
    auto q = routines::consulta(
        {"SELECT NVL(P.UTILIZA_NFE, 0) UTILIZA_NFE,",
         "       CASE WHEN NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND P.LAYOUT_INTEGRACAO = 'R'",
         "            THEN 1 ELSE 0 END UTILIZA_MONITORAMENTO_VIAGEM, NVL(P.INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE",
         "  FROM KARVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("CODIGO_EMPRESA")->setValue(codigoEmpresa);
    q->Open();
    utilizaSistemaMonitoramento = !q->IsEmpty() && q->FieldByName("UTILIZA_MONITORAMENTO_VIAGEM")->AsInteger() == 1;
    utilizaIntegracaoSafeTrace = !q->IsEmpty() && q->FieldByName("INTEGRA_SAFE_TRACE")->AsInteger() == 1;
    return !q->IsEmpty() && q->FieldByName("UTILIZA_NFE")->AsInteger() == 1;
}

void TF_eDoc_Nativo::empresaSemNFe() {
    Panel1->setVisible(false);
    pnlVerificaCertificado->setVisible(false);
    Pnl_Impressao->setVisible(true);
    impressaoLayout->habilitaControlesImpressao(true, false);
}

void TF_eDoc_Nativo::empresaComNFe() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(datasetAtual() ? datasetAtual()->FieldByName("CODIGO_EMPRESA")->Value()
                                                                          : QVariant());
    Q_Parametros->Open();
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    pnlVerificaCertificado->setVisible(true);
    carregarMotivosContingencia(Q_Parametros->FieldByName("edoc_motivos_contingencia")->AsString());
    Panel1->setVisible(true);
    Pnl_Impressao->setVisible(false);
}

void TF_eDoc_Nativo::mostrarNotaImportada() {
    TabSheetNFe->setTabVisible(false);
    TabSheetDFe->setTabVisible(true);
    comboModo->setEnabled(false);
    Panel1->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             pnlVerificaCertificado, Pnl_Impressao, GroupCancelamento, GroupBoxEdoc, lblOperacoes, lblExtras, btnEnvia,
             btnResolve, btnComprovante, btnDocumentos, btnTermoCompromisso, btnEncerra, btnInutiliza, BtnCertificados,
             btnCancela, btnReenvia, BtnMonitoramento})
        w->setVisible(false);
    for (QWidget* w : {btnPreview, btnImprime, btnExporta}) w->setVisible(true);
    const QString tipoNota = Q_NotasDestinadas->FieldByName("ESPECIE")->AsString().trimmed().toUpper();
    if (tipoNota == QLatin1String("NFE")) {
        LblDanfeDacte->setText(QStringLiteral("DANFE"));
        TabSheetDFe->setCaption(QStringLiteral(" NFe "));
    } else if (tipoNota == QLatin1String("CTE")) {
        LblDanfeDacte->setText(QStringLiteral("DACTE"));
        TabSheetDFe->setCaption(QStringLiteral(" CTe "));
    }
    if (lerParametrosVendas(Q_NotasDestinadas->FieldByName("CODIGO_EMPRESA")->Value())) {
        Q_Parametros->Close();
        Q_Parametros->ParamByName("codigo_empresa")->setValue(Q_NotasDestinadas->FieldByName("CODIGO_EMPRESA")->Value());
        Q_Parametros->Open();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        pnlVerificaCertificado->setVisible(true);
        Pnl_Impressao->setVisible(false);
    }
    GroupBoxEdoc->setVisible(false);
    prepararModoEmissao(false);
    abre(TabSheetDFe);
}

TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal) {
    TNFe r;
    struct Limpa {
        TF_eDoc_Nativo* f;
        ~Limpa() { f->estado.V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    escondeAbas(*this, TabSheetNFe);
    Panel4->setVisible(false);
    btnComprovante->setVisible(true);
    Q_NFe->Close();
    Q_NFe->ParamByName("id_nota_fiscal")->setValue(id_nota_fiscal);
    Q_NFe->Open();
    const bool importacao = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
    if (importacao) {
        Q_NotasDestinadas->Close();
        Q_NotasDestinadas->ParamByName("id_nota_fiscal")->setValue(id_nota_fiscal);
        Q_NotasDestinadas->Open();
    }
    TQuery* atual = datasetAtual();
    const QVariant empresa = atual ? atual->FieldByName("CODIGO_EMPRESA")->Value() : QVariant();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(empresa);
    Q_Parametros->Open();
    const bool usaNFe = lerParametrosVendas(empresa);
    if (importacao && edoc::temLinhas(Q_NotasDestinadas) &&
        Q_NotasDestinadas->FieldByName("IMPORTADA")->AsInteger() == 1) {
        mostrarNotaImportada();
        return r;
    }
    if (!edoc::temLinhas(Q_NFe)) {
        MessageDlg(QString::fromUtf8(kSemDocumentos), mtWarning, mbOK);
        return r;
    }
    GroupCancelamento->setVisible(Q_NFe->FieldByName("SITUACAO")->AsString() == QLatin1String("C"));
    if (!usaNFe)
        empresaSemNFe();
    else
        empresaComNFe();
    guardaCancelamentoNota();
    prepararModoEmissao(false);
    abre(TabSheetNFe);
    Q_NFe->Close();
    Q_NFe->Open();
    if (edoc::temLinhas(Q_NFe)) {
        r.id_nota = int(Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsFloat());
        r.situacao = Q_NFe->FieldByName("SITUACAO")->AsString();
        r.descricao_situacao = Q_NFe->FieldByName("SITUACAO_NOTA")->AsString();
    }
    return r;
}

void TF_eDoc_Nativo::gerenciarRomaneio() {
    struct Limpa {
        ~Limpa() { LimpaClausulaIn(14); }
    } limpa;
    escondeAbas(*this, TabSheetRomaneio);
    btnComprovante->setVisible(true);
    Panel4->setVisible(true);
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    const QVariant empresa = edoc::temLinhas(Q_Romaneio) ? Q_Romaneio->FieldByName("CODIGO_EMPRESA")->Value() : QVariant();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(empresa);
    Q_Parametros->Open();
    const bool usaNFe = lerParametrosVendas(empresa);
    if (!edoc::temLinhas(Q_Romaneio)) return;
    if (!usaNFe) {
        empresaSemNFe();
    } else {
        empresaComNFe();
        prepararModoEmissao(false);
    }
    // The first shipment's trip (its CT-e) and its MDF-e tabs; the console
    // opens on the notes.
    const double romaneio = v_sequencial_romaneio_selecionado;
    localizarViagemRomaneio(romaneio);
    if (ganchos.verificarMDFeViagem) ganchos.verificarMDFeViagem(romaneio, 0);
    abre(TabSheetRomaneio);
}

// ---------------------------------------------------------------- selection

void TF_eDoc_Nativo::selecionarNFeOrdemCompra() {
    if (!Q_OrdemCompra->Active()) return;
    const TBookmark marca = Q_OrdemCompra->GetBookmark();
    for (Q_OrdemCompra->First(); !Q_OrdemCompra->Eof(); Q_OrdemCompra->Next())
        if (Q_OrdemCompra->FieldByName("SEL")->AsString() == QLatin1String("1"))
            InsereClausulaIn(1, Q_OrdemCompra->FieldByName("ID_NOTA_FISCAL")->AsFloat());
    Q_OrdemCompra->GotoBookmark(marca);
}

void TF_eDoc_Nativo::selecionarNFeRomaneio() {
    V_QtdeReentradaSelecionado = 0;
    if (!Q_Romaneio->Active()) return;
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        if (Q_Romaneio->FieldByName("SEL")->AsString() != QLatin1String("1")) continue;
        InsereClausulaIn(1, Q_Romaneio->FieldByName("ID_NOTA_FISCAL")->AsFloat());
        if (TField* r = Q_Romaneio->FindField(QStringLiteral("REENTREGA")); r && r->AsString() == QLatin1String("Sim"))
            ++V_QtdeReentradaSelecionado;
    }
}

TQuery* TF_eDoc_Nativo::selecionarNFe() {
    // The NFS-e tab keeps its list's key.
    if (PageControl1->ActivePage() == TabSheetNFSe) return selecionarNFSe();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    TTabSheet* ativa = PageControl1->ActivePage();
    if (ativa == TabSheetNFe && edoc::temLinhas(Q_NFe))
        InsereClausulaIn(1, Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsFloat());
    else if (ativa == TabSheetOrdemCompra)
        selecionarNFeOrdemCompra();
    else if (ativa == TabSheetRomaneio)
        selecionarNFeRomaneio();
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

bool TF_eDoc_Nativo::validarSelecaoEnvioResolve(char operacao) {
    return edoc::nfe::validarSelecaoEnvioResolve(
        Q_NFeSelecionada->session(), Q_NFeSelecionada->Active() ? Q_NFeSelecionada->RecordCount() : 0, operacao,
        formaEmissaoSelecionada().codigo == 1, motivoContingenciaAtual(),
        [](const QString& t) { MessageDlg(t, mtWarning, mbOK); });
}

void TF_eDoc_Nativo::remarcarSelecionados(TQuery* query) {
    try {
        TQuery* atual = datasetAtual();
        if (!atual || !query || !query->Active()) return;
        std::vector<QVariant> ids;
        for (query->First(); !query->Eof(); query->Next()) ids.push_back(query->FieldByName("ID_NOTA_FISCAL")->Value());
        atual->Close();
        atual->Open();
        for (const QVariant& id : ids) {
            if (!atual->Locate("ID_NOTA_FISCAL", id)) continue;
            atual->Edit();
            atual->FieldByName("SEL")->setValue(1);
            atual->Post();
            if (visivel(TabSheetNFe) && atual->FieldByName("SITUACAO")->AsString() == QLatin1String("C"))
                GroupCancelamento->setVisible(true);
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clBlack);
    }
}

// ---------------------------------------------------------------- drivers

edoc::nfe::ConsoleEmail TF_eDoc_Nativo::consoleEmail() {
    edoc::nfe::ConsoleEmail c;
    c.log = [this](const QString& texto, edoc::nfe::CorLog cor) {
        exibirLog(texto, cor == edoc::nfe::CorLog::Vermelho ? clRed
                         : cor == edoc::nfe::CorLog::Verde  ? clGreen
                                                            : clBlack);
    };
    c.habilitarBotoes = [this] { habilitarBotoes(true, true); };
    const QString banco = Q_NFeSelecionada->session().path();
    c.decifrar = [banco](const QString& guardada) { return edoc::decryptSecret(edoc::secretKey(banco), guardada); };
    c.caFile = caSmtp;
    return c;
}

bool TF_eDoc_Nativo::enviarNFeSelecionadas() {
    TQuery* sel = Q_NFeSelecionada;
    if (!validarSelecaoEnvioResolve('E')) return false;
    RichProgresso->clear();
    try {
        std::vector<edoc::nfe::NotaSelecionada> notas;
        for (sel->First(); !sel->Eof(); sel->Next()) {
            edoc::nfe::NotaSelecionada n;
            n.id_nota_fiscal = sel->FieldByName("ID_NOTA_FISCAL")->AsFloat();
            n.tipo_documento = int(sel->FieldByName("TIPO_DOCUMENTO")->AsInteger());
            n.forma_emissao = int(sel->FieldByName("FORMA_EMISSAO")->AsInteger());
            n.numero_documento = sel->FieldByName("NUMERO_DOCUMENTO")->AsString();
            n.chave_acesso = sel->FieldByName("CHAVE_ACESSO")->AsString();
            notas.push_back(n);
        }
        antesEnvioRomaneio();
        try {
            transmissaoNFe().enviarLoteNFe(notas, visivel(TabSheetOrdemCompra));
        } catch (const edoc::nfe::ErroSelecao& e) {
            MessageDlg(e.mensagem(), mtError, mbOK);
            return false;
        }
        aposEnvioRomaneio();
        // The authorised notes go to their recipients, silently.
        sel->Close();
        sel->Open();
        std::vector<edoc::nfe::NotaEmail> emails;
        for (sel->First(); !sel->Eof(); sel->Next())
            emails.push_back({sel->FieldByName("CHAVE_ACESSO")->AsString(), sel->FieldByName("ID_NOTA_FISCAL")->AsFloat(),
                              sel->FieldByName("ID_ENTIDADE_DEST")->AsFloat(),
                              sel->FieldByName("NUMERO_DOCUMENTO")->AsString(), sel->FieldByName("NOME_DEST")->AsString(),
                              int(sel->FieldByName("CODIGO_EMPRESA")->AsInteger()), sel->FieldByName("SITUACAO")->AsString(),
                              sel->FieldByName("ARQUIVO_NFE")->AsString()});
        edoc::nfe::EmailNFe(sel->session(), consoleEmail()).gerenciaReenvioemails(emails, true);
        exibirLog(QString(), clBlack);
        processarBoletosAposEnvio(sel);
        try {
            edoc::documentos::Console c = consoleDocumentos();
            edoc::documentos::imprimirValePallet(c);
        } catch (const std::exception&) {
            // The voucher is a courtesy print: its failure stops nothing.
        }
        remarcarSelecionados(sel);
        integracoesTransporte();
    } catch (const edoc::nfe::EnvioInterrompido&) {
        remarcarSelecionados(sel);
    } catch (const std::exception& e) {
        remarcarSelecionados(sel);
        exibirLog(QString(), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
    return true;
}

void TF_eDoc_Nativo::resolverNFeFacade(TQuery* Q_Notas) {
    std::vector<edoc::nfe::NotaResolve> notas;
    if (Q_Notas && Q_Notas->Active() && !Q_Notas->IsEmpty())
        for (; !Q_Notas->Eof(); Q_Notas->Next())
            notas.push_back({Q_Notas->FieldByName("ID_NOTA_FISCAL")->AsFloat(), Q_Notas->FieldByName("CHAVE_ACESSO")->AsString(),
                             Q_Notas->FieldByName("SITUACAO")->AsString(), Q_Notas->FieldByName("NUMERO_RECIBO")->AsString(),
                             Q_Notas->FieldByName("ARQUIVO_NFE")->AsString(),
                             Q_Notas->FieldByName("NUMERO_DOCUMENTO")->AsString()});
    edoc::nfe::TransmissaoNFe& t = transmissaoNFe();
    edoc::nfe::ConsoleResolve c;
    c.log = [this](const QString& texto, edoc::nfe::CorLog cor) {
        exibirLog(texto, cor == edoc::nfe::CorLog::Vermelho ? clRed
                         : cor == edoc::nfe::CorLog::Verde  ? clGreen
                                                            : clBlack);
    };
    c.limparLog = [this] { RichProgresso->clear(); };
    c.aviso = [](const QString& texto) { MessageDlg(texto, mtWarning, mbOK); };
    c.confirmar = [](const QString& pergunta) { return MessageDlg(pergunta, mtConfirmation, mbYes | mbNo) == mrYes; };
    c.modoNormal = [this] { return formaEmissaoSelecionada().codigo == 1; };
    c.modoAtual = [this] { return formaEmissaoSelecionada().descricao; };
    c.validarSelecao = [this] { return validarSelecaoEnvioResolve('R'); };
    c.remarcar = [this, Q_Notas] { remarcarSelecionados(Q_Notas); };
    // The component behind the lot is the one the send uses.
    edoc::nfe::ComponenteNFeDfe componente(*spdNFe);
    // A refused mode or selection ends the resolve: none of its follow-ups run.
    if (edoc::nfe::ResolveNFe(Q_NFeSelecionada->session(), componente, t, c).resolverNFeFacade(notas))
        aposResolve(Q_Notas);
}

void TF_eDoc_Nativo::validarDataFaturamentoRomaneio() {
    if (estado.vParametroDataFaturamento != 1 || !Q_Romaneio->Active()) return;
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        if (Q_Romaneio->FieldByName("FORMA_EMISSAO")->AsInteger() != 1) continue;
        const QString erro = edoc::nfe::validarDataFaturamento(
            Q_Romaneio->session(), estado.vDataFaturamento,
            Q_Romaneio->FieldByName("DATA_SAIDA_ENTRADA")->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
            estado.vCodigoEmpresa);
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, mbOK);
            Abort();
        }
    }
}

void TF_eDoc_Nativo::btnEnviaClick(QObject*) {
    validarDataFaturamentoRomaneio();
    habilitarBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    // A refused selection ends the click: no carrier e-mail or shipping file
    // follows a send that did not happen.
    if (!enviarFacade()) return;
    if (visivel(TabSheetRomaneio)) {
        EnviarEmailTransportadora(selecionarNFe());
        enviarArquivosExpedicao(selecionarNFe());
    }
}

void TF_eDoc_Nativo::btnResolveClick(QObject*) {
    validarDataFaturamentoRomaneio();
    habilitarBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    resolverPorAba();
}

// ---------------------------------------------------------------- selection buttons

namespace {

TQuery* consultaDaAba(TF_eDoc_Nativo& f) {
    const std::pair<TTabSheet*, TQuery*> abas[] = {
        {f.TabSheetOrdemCompra, f.Q_OrdemCompra}, {f.TabSheetRomaneio, f.Q_Romaneio}, {f.TabSheetViagem, f.Q_Viagem},
        {f.TabSheetCTe, f.Q_Cte},                 {f.TabSheetMDFe, f.Q_MDFe},         {f.TabSheetNFSe, f.Q_NFSe}};
    // The page showing first: a shipment's trip and manifest pages sit beside its notes.
    for (const auto& [aba, q] : abas)
        if (visivel(aba) && f.PageControl1->ActivePage() == aba) return q;
    for (const auto& [aba, q] : abas)
        if (visivel(aba)) return q;
    return nullptr;
}

// Posts `sel` on every row: 1, 0 or the opposite of its value.
void marca(TQuery* q, int valor, bool reabrir) {
    if (!q || !q->Active()) return;
    if (reabrir) {
        q->Close();
        q->Open();
    }
    q->DisableControls();
    for (q->First(); !q->Eof(); q->Next()) {
        const int novo = valor >= 0 ? valor : (q->FieldByName("SEL")->AsString() == QLatin1String("1") ? 0 : 1);
        q->Edit();
        q->FieldByName("SEL")->setValue(novo);
        q->Post();
    }
    q->First();
    q->EnableControls();
}

}  // namespace

void TF_eDoc_Nativo::b_SelecionarTodosClick(QObject*) {
    TQuery* q = consultaDaAba(*this);
    if (q == Q_Romaneio && q->Active() && q->RecordCount() > 50 &&
        MessageDlg(QString::fromUtf8("Deseja selecionar apenas as 50 primeiras NFe´s ?"), mtConfirmation,
                   mbYes | mbNo) == mrYes) {
        marca(q, 0, false);
        q->DisableControls();
        int n = 0;
        for (q->First(); !q->Eof() && n < 50; q->Next(), ++n) {
            q->Edit();
            q->FieldByName("SEL")->setValue(1);
            q->Post();
        }
        q->First();
        q->EnableControls();
        return;
    }
    marca(q, 1, true);
}

void TF_eDoc_Nativo::b_DesmarcarTodosClick(QObject*) { marca(consultaDaAba(*this), 0, true); }

void TF_eDoc_Nativo::b_InverterSelecaoClick(QObject*) { marca(consultaDaAba(*this), -1, false); }
