/*
 * Runs the window that lists the settlements of one purchase order and lets the user add, change,
 * delete and inspect them with their fiscal notes. The constructor builds and wires the queries,
 * FormCreate makes the posting object and the item dialog, and FormShow opens the data. Order and
 * company are not stored here: they are read on demand from the billing list, which must stay open
 * on the same row. A new or changed settlement goes through the item dialog, then
 * Q_AcertoBeforePost, which can refuse it, then Q_AcertoAfterPost, which hands it to the posting
 * object. Deletion bypasses the dataset and runs as direct SQL in one transaction. The function at
 * the end registers how the list opens the window.
 */
#include "billing/settlement/faturamento_detalhe.h"

#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "billing/closing/documentos_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/posting/acerto_valores.h"
#include "billing/list/componentes.h"
#include "billing/settlement/faturamento_detalhe_sql.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/settlement/item_faturamento_detalhe.h"
#include "framework/logins/login_faturamento.h"
#include "billing/list/telas_faturamento.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/money_text.h"
#include "framework/routines/fiscal_lookups.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include "edoc/shared/sefaz.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

// Points at the window while registraFaturamentoDetalhe shows it. That function sets it and clears
// it again, and the destructor clears it too if it still points at the object being destroyed.
TF_FaturamentoDetalhe* F_FaturamentoDetalhe = nullptr;

namespace {

// Column name in the billing list's dataset, accent included; OrdemCompra() looks the order number
// up by it, so it must match the alias used there exactly.
const QString kNumeroOrdem = QStringLiteral("Número Ordem Compra");

using billing::numero;

using billing::fonte;

TQuery* query(QObject* owner, const char* name, const QString& sql) { return billing::consulta(owner, name, sql); }

// Sets a display format on the named fields. A name the dataset does not have is skipped, so a
// column dropped from the SELECT goes unformatted here instead of raising an error.
void formata(TDataSet* d, const QString& formato, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat(formato);
}

// A colour name of the platform ("clGreen") as the notes legend draws it.
QColor corDoNome(const QString& nome) {
    // The keys are in capitals because the name is upper-cased before the comparison; a new entry
    // typed as "clLime" would not match.
    static const std::pair<const char*, QColor> cores[] = {
        {"CLBLACK", clBlack},
        {"CLRED", clRed},
        {"CLGREEN", clGreen},
        {"CLBLUE", clBlue},
        {"CLNAVY", clNavy},
        {"CLMAROON", clMaroon},
        {"CLYELLOW", clYellow},
        {"CLGRAY", clGray},
        {"CLSILVER", clSilver},
        {"CLPURPLE", QColor(128, 0, 128)},
        {"CLOLIVE", QColor(128, 128, 0)},
        {"CLTEAL", QColor(0, 128, 128)},
        {"CLFUCHSIA", QColor(255, 0, 255)},
        {"CLWHITE", clWhite},
    };
    // " clGreen " is trimmed and raised to "CLGREEN", which finds clGreen.
    const QString n = nome.trimmed().toUpper();
    for (const auto& [k, c] : cores)
        if (n == QLatin1String(k)) return c;
    // An empty or unlisted name falls back to black, so the label stays readable.
    return clBlack;
}

}  // namespace

// Builds the datasets and connects the events but opens no query, since the order and company
// parameters are filled in later by FormCreate and FormShow.
TF_FaturamentoDetalhe::TF_FaturamentoDetalhe(QWidget* owner) : TCF_FaturamentoDetalhe(owner) {
    setObjectName("F_FaturamentoDetalhe");

    Q_Acerto = query(this, "Q_Acerto", QString::fromUtf8(billing::sql::kAcerto));
    // Edits stay in the client's cache until the updates are applied; the statements in Upd_Acerto
    // then write them.
    Q_Acerto->setCachedUpdates(true);
    Upd_Acerto = new TUpdateSQL(this);
    Upd_Acerto->setObjectName("Upd_Acerto");
    Upd_Acerto->ModifySQL().setText(QString::fromUtf8(billing::sql::kAcertoModifica));
    // The posting writes the settlement's row and the screen posts it again whole.
    Upd_Acerto->setProperty("wholeRow", true);
    Upd_Acerto->InsertSQL().setText(QString::fromUtf8(billing::sql::kAcertoInsere));
    Q_Acerto->setUpdateObject(Upd_Acerto);
    Q_Acerto->AfterOpen = [this](TDataSet* d) { Q_AcertoAfterOpen(d); };
    Q_Acerto->AfterInsert = [this](TDataSet* d) { Q_AcertoAfterInsert(d); };
    Q_Acerto->OnNewRecord = [this](TDataSet* d) { Q_AcertoNewRecord(d); };
    Q_Acerto->BeforePost = [this](TDataSet* d) { Q_AcertoBeforePost(d); };
    Q_Acerto->AfterPost = [this](TDataSet* d) { Q_AcertoAfterPost(d); };
    Q_Acerto->AfterScroll = [this](TDataSet* d) { Q_AcertoAfterScroll(d); };
    Q_Acerto->BeforeDelete = [this](TDataSet* d) { Q_AcertoBeforeDelete(d); };
    Q_Acerto->AfterDelete = [this](TDataSet* d) { Q_AcertoAfterDelete(d); };
    Q_Acerto->OnUpdateError = [this](TDataSet* d, const std::exception& e, TUpdateKind k, TUpdateAction& a) {
        Q_AcertoUpdateError(d, e, k, a);
    };
    DS_Acerto = fonte(this, "DS_Acerto", Q_Acerto);
    DBGrid1->setDataSource(DS_Acerto);
    const fw::GridColumn acertos[] = {{"DATA", {"Data"}, 90},
                                      {"PROPRIETARIO", {"Pecuarista"}, 330},
                                      {"INSCRICAO_PRODUTOR", {"Inscrição Produtor"}, 150},
                                      {"Valor Total", {"Valor Total"}, 140}};
    fw::addColumns(DBGrid1, acertos);
    DBGrid1->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, row, c, st, style);
    };
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // SpeedButton5 is enabled when the list has a row, so a double click on an empty grid does
    // nothing. SpeedButton4Click receives the grid as sender and treats it as a change.
    DBGrid1->OnDblClick = [this](QObject* s) {
        if (SpeedButton5->isEnabled()) SpeedButton4Click(s);
    };

    // The computed columns choose between funds under one name. With DESCONTAR_FUNDEINFRA = 1,
    // ALIQUOTA_FUNDEPEC and its label carry the Fundeinfra values; otherwise the rate is the
    // Fundepec one, and the label is 'Fundesa' when DESCONTAR_FUNDEPEC is 0 or null. Code that
    // reads these names gets whichever fund applies.
    Q_Parametros = query(
        this, "Q_Parametros",
        "SELECT /*PRG# 3321*/\n"
        "       KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:id_ordem_compra_gado) IMPRIME_DESPESAS_ACESSORIAS,\n"
        "       KARVO_PEC.PKG_ACERTO.TFSA_UTILIZA(:id_ordem_compra_gado) TFSA_UTILIZA,\n"
        "       DECODE(NVL(P.DESCONTAR_FUNDEINFRA, 0), 1, P.ALIQUOTA_FUNDEINFRA, P.ALIQUOTA_FUNDEPEC) ALIQUOTA_FUNDEPEC,\n"
        "       DECODE(NVL(P.DESCONTAR_FUNDEINFRA, 0), 1, P.DESCRICAO_CAMPO_FUNDEINFRA,\n"
        "              DECODE(NVL(P.DESCONTAR_FUNDEPEC, 0), 0, 'Fundesa', P.DESCRICAO_CAMPO_FUNDEPEC)) "
        "DESCRICAO_CAMPO_FUNDEPEC,\n"
        "       NVL(P.ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA,\n"
        "       P.*\n"
        "  FROM KARVO_PEC.PARAMETROS P\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa");
    Q_VenParametros = query(this, "Q_VenParametros",
                            "SELECT /*PRG# 3321*/ SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, CONTROLA_NUMERACAO_NOTA\n"
                            "  FROM KARVO_VEN.PARAMETROS\n"
                            " WHERE CODIGO_EMPRESA = :codigo_empresa");
    // Returns rows when the entity holds the role with the given type code. AbreDetalheAcerto
    // tests it for emptiness to decide whether the owner is registered as a supplier.
    Q_Entidade = query(this, "Q_Entidade",
                       "SELECT /*PRG# 3321*/ R.ID_ENTIDADE, R.ID_TIPO_ENTIDADE, T.CODIGO_TIPO_ENTIDADE\n"
                       "  FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_VEN.TIPO_ENTIDADE T\n"
                       " WHERE T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                       "   AND R.ID_ENTIDADE = :id_entidade\n"
                       "   AND T.CODIGO_TIPO_ENTIDADE = :codigo_tipo_entidade");
    Q_UF_PropriedadeRural = query(this, "Q_UF_PropriedadeRural",
                                  "SELECT /*PRG# 3321*/ CI.UF\n"
                                  "  FROM KARVO_PEC.PROPRIEDADE_RURAL PR, KARVO_FIN.CEP CP, KARVO_FIN.CIDADE CI\n"
                                  " WHERE CP.CEP = PR.CEP AND CI.CODIGO_CIDADE = CP.CODIGO_CIDADE\n"
                                  "   AND PR.ID_PROPRIEDADE_RURAL = :id_propriedade_rural");
    Q_SituacaoLote = query(this, "Q_SituacaoLote",
                           "SELECT /*PRG# 3321*/ ID_LOTE_ABATE, INTEGRAL FROM KARVO_PEC.LOTE_ABATE\n"
                           " WHERE ID_LOTE_ABATE = :id_lote_abate");
    Q_Funcionario = query(this, "Q_Funcionario",
                          "SELECT /*PRG# 3321*/ LIBERAR_ACERTO, ALTERAR_PROGRAMA_BONUS FROM KARVO_RH.FUNCIONARIO\n"
                          " WHERE USERNAME = USER");
    Q_NotaEntrada = query(this, "Q_NotaEntrada",
                          "SELECT /*PRG# 3321*/ SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES, OBSERVACOES_ADICIONAIS\n"
                          "  FROM KARVO_MAT.NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada");
    // The cached edits reach the table through Upd_NotaEntrada, which writes just the two
    // observation columns and finds the note by the key value it had before the edit.
    Q_NotaEntrada->setCachedUpdates(true);
    Upd_NotaEntrada = new TUpdateSQL(this);
    Upd_NotaEntrada->setObjectName("Upd_NotaEntrada");
    Upd_NotaEntrada->ModifySQL().setText(
        "UPDATE /*PRG# 3321*/ KARVO_MAT.NOTA_ENTRADA\n"
        "   SET OBSERVACOES = :OBSERVACOES, OBSERVACOES_ADICIONAIS = :OBSERVACOES_ADICIONAIS\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    Q_NotaEntrada->setUpdateObject(Upd_NotaEntrada);
    Q_Parametro = query(this, "Q_Parametro",
                        "SELECT /*PRG# 3321*/ NVL(PROGRAMA_BONUS, 0) PROGRAMA_BONUS\n"
                        "  FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\n"
                        " WHERE CODIGO_EMPRESA = :codigo_empresa");
    Q_NotaEntradaParametro = query(this, "Q_NotaEntradaParametro",
                                   "SELECT /*PRG# 3321*/ MASCARA_NUMERO_DOCUMENTO\n"
                                   "  FROM KARVO_MAT.NOTA_ENTRADA_PARAMETROS\n"
                                   " WHERE CODIGO_EMPRESA = :codigo_empresa");
    Q_PgtoSEFAZ = query(this, "Q_PgtoSEFAZ",
                        "SELECT /*PRG# 3321*/ CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO\n"
                        "  FROM KARVO_FIN.V_MEIO_PAGAMENTO_NFE\n"
                        " ORDER BY CODIGO");
    DS_PgtoSEFAZ = fonte(this, "DS_PgtoSEFAZ", Q_PgtoSEFAZ);
    // One row of nulls from DUAL serves as an edit buffer for the payment means, so that
    // data-aware controls can be bound to it. The CASTs give the two fields their types and
    // lengths, 2 and 100 characters; a bare NULL would not.
    Q_CodSEFAZ = query(this, "Q_CodSEFAZ",
                       "SELECT /*PRG# 3321*/ CAST(NULL AS VARCHAR2(2)) COD_SEFAZ,\n"
                       "       CAST(NULL AS VARCHAR2(100)) DESC_MEIO_PAGAMENTO_SEFAZ FROM DUAL");
    // Cached updates make the row editable although DUAL has nothing to update; the values are
    // read back through CodFormaPgtoSefaz() and DescMeioPagamento().
    Q_CodSEFAZ->setCachedUpdates(true);
    DS_CodSEFAZ = fonte(this, "DS_CodSEFAZ", Q_CodSEFAZ);
    // The lookup has two sources: its choices come from Q_PgtoSEFAZ, while the chosen CODIGO is
    // written to COD_SEFAZ in the one-row buffer.
    DBLKPgtoSEFAZ->setListSource(DS_PgtoSEFAZ);
    DBLKPgtoSEFAZ->setKeyField("CODIGO");
    DBLKPgtoSEFAZ->setListField("DESCRICAO");
    DBLKPgtoSEFAZ->setDataSource(DS_CodSEFAZ);
    DBLKPgtoSEFAZ->setDataField("COD_SEFAZ");
    dbeDescricaoMeioPagamento->setDataSource(DS_CodSEFAZ);
    dbeDescricaoMeioPagamento->setDataField("DESC_MEIO_PAGAMENTO_SEFAZ");
    Q_Transacao = query(this, "Q_Transacao", "SELECT 1 FROM DUAL");
    // Returns producer notes whose header ICMS base or value differs from the sum of their items.
    // A header base of 1000.00 with items of 600.00 and 399.99 is returned, as there is no
    // tolerance. Notes without items are left out by the EXISTS, and nulls count as 0. An empty
    // result means that the order passes.
    Q_ValidaICMSNFP = query(
        this, "Q_ValidaICMSNFP",
        "SELECT /*PRG# 3321*/ NF.ID_NOTA_FISCAL_PRODUTOR\n"
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF\n"
        " WHERE NF.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
        "   AND EXISTS (SELECT 1 FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
        "                WHERE I.ID_NOTA_FISCAL_PRODUTOR = NF.ID_NOTA_FISCAL_PRODUTOR)\n"
        "   AND (NVL(NF.BASE_CALCULO_ICMS, 0) <> (SELECT NVL(SUM(I.BASE_CALCULO_ICMS), 0)\n"
        "                                          FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
        "                                         WHERE I.ID_NOTA_FISCAL_PRODUTOR = NF.ID_NOTA_FISCAL_PRODUTOR)\n"
        "     OR NVL(NF.VALOR_ICMS, 0) <> (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
        "                                  WHERE I.ID_NOTA_FISCAL_PRODUTOR = NF.ID_NOTA_FISCAL_PRODUTOR))");
    Q_ExibeNF = query(this, "Q_ExibeNF", QString::fromUtf8(billing::kExibeNF));
    Q_ExibeNF->AfterOpen = [this](TDataSet* d) { Q_ExibeNFAfterOpen(d); };
    DS_ExibeNF = fonte(this, "DS_ExibeNF", Q_ExibeNF);
    DBGridDevolucoes->setDataSource(DS_ExibeNF);
    const fw::GridColumn notas[] = {{"EMITENTE", {"Emitente"}, 80},
                                    {"ENTRADASAIDA", {"E/S"}, 40},
                                    {"TIPO_NOTA", {"Tipo"}, 40},
                                    {"ESPECIE", {"Espécie"}, 60},
                                    {"SERIE", {"Série"}, 50},
                                    {"NOTA", {"Nota"}, 80},
                                    {"MODELO_DOCUMENTO", {"Modelo"}, 58},
                                    {"DESC_SITUCAO", {"Situação"}, 110},
                                    {"DESCRICAO_FORMA_EMISSAO", {"Forma Emissão"}, 100},
                                    {"CATEGORIA", {"Categoria"}, 160},
                                    {"DATA_EMISSAO", {"Emissão"}, 90},
                                    {"DATAENTRADASAIDA", {"Entrada/Saída"}, 100},
                                    {"VALOR_TOTAL", {"Valor Total"}, 110},
                                    {"CRIACAO", {"Criação"}, 140}};
    fw::addColumns(DBGridDevolucoes, notas);
    DBGridDevolucoes->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGridDevolucoesDrawColumnCell(s, row, c, st, style);
    };

    cxDateEdit1->OnExit = [this](QObject* s) { cxDateEdit1Exit(s); };
    edtCategoriaEntrada->OnExit = [this](QObject* s) { edtCategoriaEntradaExit(s); };
    edtCategoriaEntrada->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        edtCategoriaEntradaKeyDown(s, k, m);
    };
    spbCategoriaEntrada->OnClick = [this](QObject* s) { spbCategoriaEntradaClick(s); };
    // Exit, close-up and change share one handler, so the description field is unlocked or locked
    // as soon as the code changes and not just when the focus leaves.
    DBLKPgtoSEFAZ->OnExit = [this](QObject* s) { DBLKPgtoSEFAZExit(s); };
    DBLKPgtoSEFAZ->OnCloseUp = [this](QObject* s) { DBLKPgtoSEFAZExit(s); };
    DBLKPgtoSEFAZ->OnChange = [this](QObject* s) { DBLKPgtoSEFAZExit(s); };

    // New, change and delete share one handler, which tells them apart by the sender. A new button
    // or menu item must also be added to the comparisons there.
    for (TSpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6})
        b->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Adiciona1->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Modifica1->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Exclui1->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Atalhos1->OnClick = [this](QObject* s) { Atalhos1Click(s); };
    B_Encerrar->OnClick = [this](QObject* s) { B_EncerrarClick(s); };
    SpeedButton15->OnClick = [this](QObject* s) { SpeedButton15Click(s); };
    // The screens these open come later: the actions are there, disabled.
    B_Bonus->OnClick = [this](QObject* s) { B_BonusClick(s); };
    btnEnviaEmailPecuarista->OnClick = [this](QObject*) {
        if (btnEnviaEmailPecuarista->isEnabled()) purchase::enviaAcertoPorEmail(this, OrdemCompra());
    };
    // These stay disabled until HabilitaBotoes finds a settlement in the list.
    for (TSpeedButton* b : {SpeedButton8, btnEnviaEmailPecuarista, B_Encerrar, SpeedButton15})
        b->setEnabled(false);
    InsereAcerto->setEnabled(false);
    SpeedButton8->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    InsereAcerto->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    AlteraAcerto->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
}

TF_FaturamentoDetalhe::~TF_FaturamentoDetalhe() {
    // The comparison matters: if the pointer already refers to another window, it must be left
    // alone.
    if (F_FaturamentoDetalhe == this) F_FaturamentoDetalhe = nullptr;
    // Created with a plain new in FormCreate and without a Qt parent, so it has to be deleted by
    // hand.
    delete lancamento_;
}

// Borrows the settlement query's session, so direct statements and the query work on one
// connection and see the same uncommitted data.
hostdb::Session& TF_FaturamentoDetalhe::sessao() { return Q_Acerto->session(); }

// Reads a field of the billing list's current row at the moment of the call. A missing list, a
// closed dataset and an unknown column all give a null variant rather than an error, so a misspelt
// name goes unnoticed.
QVariant TF_FaturamentoDetalhe::linha(const QString& campo) const {
    if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->MainTable->Active()) return {};
    TField* f = F_FaturamentoEntrada->MainTable->FindField(campo);
    return f ? f->Value() : QVariant();
}

// Takes the date from DataHoraServidor() and not from Qt's local clock, so the billing date does
// not depend on how the workstation is set.
QDate TF_FaturamentoDetalhe::hoje() { return DataHoraServidor().date(); }

// Two of the columns are computed by the database for the order itself, so the query has to be
// reopened, not merely kept, when the order changes.
void TF_FaturamentoDetalhe::abreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("id_ordem_compra_gado")->setValue(OrdemCompra());
    Q_Parametros->ParamByName("codigo_empresa")->setValue(Empresa());
    Q_Parametros->Open();
}

// ---- life cycle

void TF_FaturamentoDetalhe::FormCreate(QObject* Sender) {
    // The base class goes first. The parameters come next, then the posting object, then the item
    // dialog, whose controls the hook at the end reads.
    TCF_FaturamentoDetalhe::FormCreate(Sender);
    if (F_FaturamentoEntrada) DS_Ordem->setDataSet(F_FaturamentoEntrada->MainTable);
    abreParametros();
    // The form passes itself twice, once for each role the posting object needs from it. That
    // object calls back into the small accessors further down for dates, category and company.
    lancamento_ = new billing::LancamentoAcerto(TDatabase::FindDatabase("Data_Base"), *this, *this);
    lancamento_->AbreFormaPagamentoOC();
    item_ = TForm::Create<TF_ItemFaturamentoDetalhe>(this);
    F_ItemFaturamentoDetalhe = item_;
    // Installed only when nothing has been set before, so a hook assigned earlier stays in force.
    if (!NotaTerceirosDigitada)
        NotaTerceirosDigitada = [this] {
            // The controls are read when the hook is called, not when it is installed, so
            // Q_AcertoBeforePost gets what is typed at that moment. The hook dereferences item_
            // and is therefore usable only between FormCreate and FormDestroy.
            billing::NotaTerceiros n;
            n.numero = item_->edtNotaEntrada->text();
            n.especie = item_->edtEspecie->text();
            n.serie = item_->edtSerie->text();
            n.valorTotal = item_->edtValorNotas->Value();
            n.valorTotalComplemento = item_->edtValorComplemento->Value();
            n.complemento = item_->CheckBoxComplemento->isChecked();
            n.numeroComplemento = item_->edtNotaComplemento->text();
            n.especieComplemento = item_->edtEspecieComplemento->text();
            n.serieComplemento = item_->edtSerieComplemento->text();
            return n;
        };
}

void TF_FaturamentoDetalhe::FormDestroy(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormDestroy(Sender);
    if (item_) item_->Free();
    // Has to come before item_ is set to null, because it compares the stored address; the dialog
    // itself is no longer touched.
    if (F_ItemFaturamentoDetalhe == item_) F_ItemFaturamentoDetalhe = nullptr;
    // From here on the forwarding methods such as UfPropriedade() and PostaOcorrencias() see null
    // and return an empty value or do nothing.
    item_ = nullptr;
}

void TF_FaturamentoDetalhe::FormShow(QObject* Sender) {
    // The order of the steps below matters: the settlements are opened before the code that reads
    // their row, and the parameters and the payment buffer before the category is set, because the
    // category's exit handler writes into that buffer.
    TCF_FaturamentoDetalhe::FormShow(Sender);
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName("codigo_empresa")->setValue(Empresa());
    Q_NotaEntradaParametro->Open();

    // The notes legend: texts and colours of the database.
    const std::pair<const char*, TLabel*> situacoes[] = {{"D", Label4}, {"A", Label7}, {"C", Label8}, {"R", Label20}};
    for (const auto& [situacao, label] : situacoes) {
        // SITUACAO is used in both directions: the code, for instance "D", goes in and the caption
        // for the legend comes back in the same variable. COR_LABEL goes in as null and returns a
        // colour name for corDoNome.
        auto sp = sessao().prepare("BEGIN KARVO_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;");
        sp->bind("SITUACAO", QString::fromLatin1(situacao));
        sp->bind("COR_LABEL", QVariant());
        sp->execute();
        label->setCaption(sp->outValue("SITUACAO").toString());
        label->setFontColor(corDoNome(sp->outValue("COR_LABEL").toString()));
    }

    vMetodoPisCofins = RetornaConfiguracao("METODO_PIS_COFINS").toString();
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Parametros->Active() &&
        !F_FaturamentoEntrada->Q_Parametros->IsEmpty()) {
        const TShortCut atalho = TextToShortCut(
            F_FaturamentoEntrada->Q_Parametros->FieldByName("FUNCAO")->AsString().trimmed());
        // A text that yields no shortcut gives 0, and the menu item then keeps the shortcut it
        // already has.
        if (atalho) Atalhos1->setShortCut(atalho);
    }

    std::unique_ptr<TQuery> ven = routines::consulta(
        {"SELECT /*PRG# 3321*/ NVL(UTILIZA_NFE, 0) UTILIZA_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) AMBIENTE,",
         "       NVL(TIPO_EMISSOR, 0) TIPO_EMISSOR FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"});
    ven->ParamByName("codigo_empresa")->setValue(Empresa());
    ven->Open();
    // Without a row for the company the three members keep the values they had.
    if (!ven->IsEmpty()) {
        utiliza_nfe = int(ven->FieldByName("UTILIZA_NFE")->AsInteger());
        tipo_ambiente = int(ven->FieldByName("AMBIENTE")->AsInteger());
        tipo_emissor = int(ven->FieldByName("TIPO_EMISSOR")->AsInteger());
    }
    Q_VenParametros->Close();
    Q_VenParametros->ParamByName("codigo_empresa")->setValue(Empresa());
    Q_VenParametros->Open();

    billing::Randomize();
    ValorRandomico = billing::Random(400);
    // Working state of a previous showing is cleared before the query below fires its events.
    gerando_acerto = false;
    adiantamento = 0;
    adiantamento_compra = 0;

    // Opening fires Q_AcertoAfterOpen, which already calls DBLKPgtoSEFAZExit. On the first showing
    // the payment buffer is still closed then, which is why that handler tests Active() first.
    AtivaQueryAcerto();
    if (!Q_Acerto->IsEmpty()) {
        Q_NotaEntrada->Close();
        Q_NotaEntrada->ParamByName("sequencial_nota_entrada")
            ->setValue(Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_NotaEntrada->Open();
    }

    abreParametros();
    // Closing and reopening brings back the row of nulls, which discards a payment means left from
    // before.
    Q_CodSEFAZ->Close();
    Q_CodSEFAZ->Open();
    // The buffer is put into edit state at once, because the values are set from code below and a
    // field cannot be assigned while its dataset is merely browsing.
    Q_CodSEFAZ->Edit();
    Q_PgtoSEFAZ->Close();
    Q_PgtoSEFAZ->Open();
    DBLKPgtoSEFAZ->reloadList();

    // The settlement's own category wins; a null one, or an empty list, falls back to the
    // company's CATEGORIA_A_PRAZO. With no settlement and a parameter of 12 the field shows "12";
    // if the parameters are empty as well it stays blank.
    const QVariant categoria = Q_Acerto->IsEmpty() ? QVariant()
                                                   : Q_Acerto->FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO")->Value();
    edtCategoriaEntrada->setText((categoria.isNull() && !Q_Parametros->IsEmpty()
                                      ? Q_Parametros->FieldByName("CATEGORIA_A_PRAZO")->Value()
                                      : categoria)
                                     .toString());
    // Setting the text from code does not leave the field, so the handler is called by hand to
    // fetch the description and, for an order with no settlement yet, the payment means.
    edtCategoriaEntradaExit(edtCategoriaEntrada);

    desconto_pf = 0;
    Q_Entidade->Close();
    Q_Entidade->ParamByName("id_entidade")->setValue(linha("ID_ENTIDADE_PROPRIETARIO"));
    // The same role code is used in AbreDetalheAcerto; the two must stay alike.
    Q_Entidade->ParamByName("codigo_tipo_entidade")->setValue(3);
    Q_Entidade->Open();

    HabilitaBotoes();

    const QDate data = hoje();
    cxDateEdit1->setDate(data);
    // Derives the entry date in cxDateEdit2 from the billing date just set.
    cxDateEdit1Exit(cxDateEdit1);

    AbreExibeNF();

    Q_Parametro->Close();
    Q_Parametro->ParamByName("codigo_empresa")->setValue(Empresa());
    Q_Parametro->Open();
    // The bonus button needs both sides: the order must take part in the programme and the company
    // must have it switched on. If either is missing the button is hidden, not just disabled.
    B_Bonus->setVisible(numero(linha("PARTICIPA_PROGRAMA_BONUS")) == 1 && !Q_Parametro->IsEmpty() &&
                        Q_Parametro->FieldByName("PROGRAMA_BONUS")->AsInteger() == 1);
    HabilitaBonus();

    AtualizaBotaoEncerrar();

    // With a settlement in the list the payment lookup is disabled, so the category handler above
    // has left the buffer alone. The means recorded for the entry note is loaded here instead,
    // using the edit state opened earlier.
    if (!Q_Acerto->IsEmpty()) {
        QString codigo, descricao;
        billing::FormaPgtoSefazNotaEntrada(sessao(), Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value(), codigo,
                                           descricao);
        Q_CodSEFAZ->FieldByName("COD_SEFAZ")->setValue(codigo);
        Q_CodSEFAZ->FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ")->setValue(descricao);
        DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ);
    }
}

void TF_FaturamentoDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    // There is no WHERE clause: whatever rows the session sees in this work table are removed on
    // closing, so the next showing does not start with advances of this one.
    sessao().execute(" delete /*PRG# 3321*/ karvo_pec.temp_adiantamento_nota_entrada ");
    TCF_FaturamentoDetalhe::FormClose(Sender, Action);
}

void TF_FaturamentoDetalhe::FormCloseQuery(QObject*, bool& CanClose) {
    // Taken before the check, which may delete settlements; an empty or closed list counts as a
    // gross value of 0.
    const double bruto = Q_Acerto->Active() && !Q_Acerto->IsEmpty()
                             ? numero(Q_Acerto->FieldByName("VALOR_BRUTO")->Value())
                             : 0.0;
    // The advance check may remove the order's settlements; the list shows
    // what is left. Whether the window closes is the legal-person check's
    // answer.
    if (!billing::VerificaAdiantamentoAcerto(sessao(), OrdemCompra(), Empresa(), bruto)) AtivaQueryAcerto();
    CanClose = VerificarAcertoPessoaJuridica();
}

void TF_FaturamentoDetalhe::B_SairClick(QObject*) { Close(); }

// ---- the settlements query

void TF_FaturamentoDetalhe::AtivaQueryAcerto() {
    // Remembers the current settlement so that a refresh does not throw the user back to the first
    // row. If that settlement has gone, Locate finds nothing and the cursor stays where Open left
    // it.
    const QVariant atual = Q_Acerto->Active() && !Q_Acerto->IsEmpty() ? Q_Acerto->FieldByName("ID_ACERTO")->Value()
                                                                      : QVariant();
    Q_Acerto->Close();
    Q_Acerto->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(OrdemCompra());
    Q_Acerto->Open();
    // A first opening, or one after an explicit Close, has no remembered key and skips the search.
    if (!atual.isNull()) Q_Acerto->Locate("ID_ACERTO", atual);
}

void TF_FaturamentoDetalhe::Q_AcertoAfterOpen(TDataSet* DataSet) {
    // Affects the display alone; the stored values keep their precision. Names absent from the
    // query are skipped by formata.
    formata(
        DataSet, "R$ ##,###,##0.00",
        {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_LIQUIDO_TELA", "VALOR_FUNRURAL",
         "VALOR_FUNDEPEC", "VALOR_BONUS_FIDELIDADE", "VALOR_BONUS_QUALIDADE", "Valor Total", "VALOR_INCENTIVO",
         "CUSTO_LIQUIDO", "CUSTO_TOTAL", "VALOR_FUNDEINFRA", "VALOR_FUNDESA", "TOTAL_PRECO_OC", "VALOR_RESSARCIMENTO"});
    formata(DataSet, "##,###,##0.00 %", {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEINFRA"});
    formata(DataSet, "##,###,##0.0000", {"ALIQUOTA_FUNDEPEC"});
    formata(DataSet, "##,###,##0.00",
            {"VALOR_DESPESAS", "VALOR_IRRF", "VALOR_CSLL", "BONUS_FIDELIDADE", "BONUS_QUALIDADE"});
    CheckBox1->setChecked(!DataSet->IsEmpty() && DataSet->FieldByName("ACERTO_PESSOA_JURIDICA")->AsInteger() == 1);
    // The payment means can be chosen only while the order has no settlement.
    // edtCategoriaEntradaExit relies on this enabled state to decide whether a category may
    // overwrite the buffer.
    DBLKPgtoSEFAZ->setEnabled(DataSet->IsEmpty());
    dbeDescricaoMeioPagamento->setEnabled(DataSet->IsEmpty());
    DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ);
    // An empty list scrolls nowhere: the buttons follow here.
    if (DataSet->IsEmpty()) Q_AcertoAfterScroll(DataSet);
}

void TF_FaturamentoDetalhe::Q_AcertoNewRecord(TDataSet* DataSet) {
    // Starts the incentive at 0 instead of null.
    DataSet->FieldByName("VALOR_INCENTIVO")->setValue(0);
}

void TF_FaturamentoDetalhe::Q_AcertoAfterInsert(TDataSet* DataSet) {
    // The key is drawn from the sequence at insertion, so it is known before the row is saved. A
    // cancelled insertion uses up its number and leaves a gap.
    auto set = [DataSet](const char* campo, const QVariant& v) { DataSet->FieldByName(campo)->setValue(v); };
    set("ID_ACERTO", ProximaSequencia("KARVO_PEC.SQ_ACERTO"));
    set("ID_ORDEM_COMPRA_GADO", OrdemCompra());
    set("DATA", cxDateEdit1->Date());
    set("DATA_ENTRADA", cxDateEdit2->Date());
    set("USUARIO", UsuarioAtual());
    set("SITUACAO_ACERTO", "C");
    // Zeros replace nulls here so that arithmetic on a fresh settlement does not start from null.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEPEC", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO", "VALOR_DESPESAS", "ADIANTAMENTO_COMPRA", "SUBTOTALIZA"})
        set(c, 0);
    // Stays null when the list's material parameters are closed or empty. Q_AcertoBeforePost then
    // makes a second attempt or sets "SD", depending on the kind of settlement.
    QVariant padrao;
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_ParametrosMateriais->Active() &&
        !F_FaturamentoEntrada->Q_ParametrosMateriais->IsEmpty())
        padrao = F_FaturamentoEntrada->Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->Value();
    set("DEVOLUCAO_FINANCEIRA", padrao);
    set("ACERTO_PESSOA_JURIDICA", CheckBox1->isChecked() ? 1 : 0);
}

void TF_FaturamentoDetalhe::Q_AcertoBeforePost(TDataSet* DataSet) {
    // The steps below both check the row and complete it: fields set here belong to the same post,
    // so no second save is needed. A refusal raises an exception through Abort, which stops the
    // post and leaves the row in its edit state for correction.
    auto campo = [DataSet](const char* c) { return DataSet->FieldByName(c); };
    // Does not return: Abort raises the platform's silent exception after the message has been
    // shown. The checks below depend on that and have no return after the call.
    auto erro = [](const QString& texto) {
        MessageDlg(texto, mtError, mbOK);
        Abort();
    };
    // 1. The rancher's supplier code.
    if (DataSet->State() == dsInsert) {
        // An entity may have several supplier codes and MIN picks the lowest. As an aggregate
        // without GROUP BY it also yields a row when there is no supplier, so Fields(0) can be
        // read without testing for empty; the code is then null.
        std::unique_ptr<TQuery> q = routines::consulta(
            {"SELECT /*PRG# 3321*/ MIN(F.CODIGO_FORNECEDOR) FROM KARVO_MAT.FORNECEDOR F, KARVO_VEN.ENTIDADE E",
             " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :codigo_entidade"});
        q->ParamByName("codigo_entidade")->setValue(campo("CODIGO_ENTIDADE")->Value());
        q->Open();
        campo("CODIGO_FORNECEDOR")->setValue(q->Fields(0)->Value());
    }
    // 2. The commitments of the configuration.
    if (RetornaConfiguracao("EMPENHO_A_VISTA").isNull())
        erro("Por favor parametrize no karvo.config_karvo o campo EMPENHO_A_VISTA! Processo interrompido.");
    if (RetornaConfiguracao("EMPENHO_A_PRAZO").isNull())
        erro("Por favor parametrize no karvo.config_karvo o campo EMPENHO_A_PRAZO! Processo interrompido.");
    // 3. Paid titles (the check shows its warning).
    if (TituloBaixadoAcerto(1, numero(campo("ID_ACERTO")->Value()))) Abort();
    // 4. The legal person's own notes, as typed in the item dialog.
    if (campo("ACERTO_PESSOA_JURIDICA")->AsInteger() == 1 && NotaTerceirosDigitada) {
        // Only a legal-person settlement takes these data from the item dialog; for the others the
        // note fields are left as they are.
        const billing::NotaTerceiros n = NotaTerceirosDigitada();
        // Blank text is not copied, so a number saved earlier survives when the dialog's field is
        // empty. The reverse also holds: clearing the dialog's field does not clear the
        // settlement's.
        auto copia = [&](const char* c, const QString& v) {
            if (!v.trimmed().isEmpty()) campo(c)->setValue(v.trimmed());
        };
        copia("NOTA_ENTRADA", n.numero);
        copia("ESPECIE_NOTA_ENTRADA", n.especie);
        copia("SERIE_NOTA_ENTRADA", n.serie);
        // The test is for null and not for zero, so a total of 0 that was really entered is copied
        // while an absent one leaves the field unchanged.
        for (const auto& [c, v] : {std::pair{"VALOR_TOTAL_NOTA_ENTRADA", n.valorTotal},
                                   std::pair{"VALOR_TOTAL_NOTA_COMPLEMENTO", n.valorTotalComplemento}})
            if (!v.isNull()) campo(c)->setValue(v);
        if (n.complemento) {
            copia("NOTA_ENTRADA_COMPLEMENTO", n.numeroComplemento);
            copia("ESPECIE_NOTA_COMPLEMENTO", n.especieComplemento);
            copia("SERIE_NOTA_COMPLEMENTO", n.serieComplemento);
        }
    }
    // 5. How returns are settled.
    const bool soma = !Q_Parametros->IsEmpty() &&
                      numero(Q_Parametros->FieldByName("SOMA_DEVOLUCAO_NOTA_ENTRADA")->Value()) != 0;
    // For a legal person, or when the company adds returns to the entry note, the chosen way of
    // settling returns is respected and the default fills in only where it is null.
    if (campo("ACERTO_PESSOA_JURIDICA")->AsInteger() != 0 || soma) {
        if (campo("DEVOLUCAO_FINANCEIRA")->IsNull() && F_FaturamentoEntrada &&
            !F_FaturamentoEntrada->Q_ParametrosMateriais->IsEmpty())
            campo("DEVOLUCAO_FINANCEIRA")
                ->setValue(
                    F_FaturamentoEntrada->Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->Value());
    } else {
        // In the remaining cases the value is overwritten, even if one had been chosen.
        campo("DEVOLUCAO_FINANCEIRA")->setValue("SD");
    }
    // A settlement with its note keeps the note's key.
    if (situacao_acerto == QLatin1String("A") && nota_entrada == 0)
        nota_entrada = numero(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // 7. No billing date before notes already issued.
    const QDate data = cxDateEdit1->Date();
    // Billing with today's date skips the query, and so does a legal-person settlement.
    if (data != hoje() && campo("ACERTO_PESSOA_JURIDICA")->AsInteger() == 0) {
        // Counts the company's notes of origin 'F' issued after the chosen date, leaving out
        // situations 'C' and 'R'. If today is the 10th, the chosen date the 8th and a note was
        // issued on the 9th, the count is 1 and the post is refused; a note issued on the 8th
        // itself does not count.
        const int notas = sessao()
                              .scalar(
                                  "SELECT /*PRG# 3321*/ COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA\n"
                                  " WHERE CODIGO_EMPRESA = :codigo_empresa AND ORIGEM = 'F'\n"
                                  "   AND SITUACAO NOT IN ('C', 'R') AND DATA_EMISSAO > :data",
                                  {{"codigo_empresa", Empresa()}, {"data", data}})
                              .toInt();
        if (notas > 0)
            erro(QString::fromUtf8(
                     "Data de Faturamento não permitida!  Já existem notas emitidas com data superior a ") +
                 cxDateEdit1->Text() + "!");
    }
    // 8. The advance may not exceed the gross value.
    const double liquido = numero(campo("VALOR_LIQUIDO")->Value());
    const double adiantado = numero(campo("VALOR_ADIANTAMENTO")->Value());
    const double despesas = numero(campo("VALOR_DESPESAS")->Value());
    const double bruto = numero(campo("VALOR_BRUTO")->Value());
    // All three conditions are needed. With a gross value of 1000, an advance of 900 and expenses
    // of 200 the remainder is -100, so with a net value of 0 or less the row goes on to the lot
    // check. Without an advance it passes, however high the expenses are.
    if (liquido <= 0 && adiantado > 0 && bruto - (adiantado + despesas) < 0) {
        // Counts the order's lots in situation 'C' that are not yet linked to a settlement.
        const int lotes = sessao()
                              .scalar(
                                  "SELECT /*PRG# 3321*/ COUNT(*) FROM KARVO_PEC.LOTE_ABATE L\n"
                                  " WHERE L.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND L.SITUACAO_LOTE = 'C'\n"
                                  "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL\n"
                                  "                    WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
                                  {{"id_ordem_compra_gado", OrdemCompra()}})
                              .toInt();
        // With no such lot left the excess is accepted and the post goes on. One lot gives the
        // plain message; two or more add the advice to deduct the advance when the next lots are
        // included.
        if (lotes >= 1) {
            QString texto = QString::fromUtf8("Operação não permitida! O Valor do Adiantamento (") +
                            fw::moneyText(adiantado);
            // Expenses are mentioned only when there are some; the opening bracket and the closing
            // one are spread over these pieces, so they must be changed together.
            if (despesas != 0) texto += QString::fromUtf8(") mais o Valor das Despesas (") + fw::moneyText(despesas);
            texto += QString::fromUtf8(") é maior que o Valor Bruto do Acerto (") + fw::moneyText(bruto);
            texto += lotes == 1 ? QStringLiteral(")!")
                                : QString::fromUtf8(
                                      ")! Tente deduzir o Adiantamento somente na inclusão dos "
                                      "próximos lotes desta Ordem de Compra! ");
            erro(texto);
        }
    }
}

void TF_FaturamentoDetalhe::Q_AcertoAfterPost(TDataSet* DataSet) {
    // The posting object exists from FormCreate on; a post before that has nothing to hand the row
    // to.
    if (!lancamento_) return;
    try {
        // The cast relies on this handler being attached to Q_Acerto alone, which is a TQuery.
        lancamento_->Q_AcertoAfterPost(static_cast<TQuery*>(DataSet));
    } catch (const billing::EAvisoLancamento& e) {
        // Only the posting's own warnings become a message followed by a silent stop. Other
        // exceptions pass through unchanged to whoever started the post.
        MessageDlg(e.Message(), mtError, mbOK);
        Abort();
    }
}

void TF_FaturamentoDetalhe::Q_AcertoAfterScroll(TDataSet* DataSet) {
    // Without a category description on the row, what the user typed in the category field is
    // kept. This is also the path for an empty list, where AfterOpen calls this method itself.
    if (!DataSet->IsEmpty() && !DataSet->FieldByName("DESCRICAO_CATEGORIA")->AsString().trimmed().isEmpty()) {
        // The category recorded on the settlement takes precedence over that of the entry; the
        // second is used when the first is null.
        QVariant categoria = DataSet->FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO")->Value();
        if (categoria.isNull()) categoria = DataSet->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
        edtCategoriaEntrada->setText(categoria.toString());
        edtCategoriaEntradaExit(edtCategoriaEntrada);
    }
    // Brings the notes grid and the close/release button into line with the row just reached.
    AbreExibeNF();
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::Q_AcertoBeforeDelete(TDataSet* DataSet) {
    // AbreDetalheAcerto also calls this directly, since its SQL deletion does not pass through the
    // dataset. Abort leaves the settlement untouched.
    if (TituloBaixadoAcerto(1, numero(DataSet->FieldByName("ID_ACERTO")->Value()))) Abort();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterDelete(TDataSet*) {
    gerando_acerto = false;
    HabilitaBonus();
}

void TF_FaturamentoDetalhe::Q_AcertoUpdateError(TDataSet*, const std::exception&, TUpdateKind, TUpdateAction&) {
    // The save that applied the update reports the error and rolls back.
    if (Q_Acerto->State() == dsEdit || Q_Acerto->State() == dsInsert) Q_Acerto->Cancel();
    // Cancel has brought back the row's former values; going straight into edit state lets the
    // user correct and save again.
    Q_Acerto->Edit();
}

void TF_FaturamentoDetalhe::AbreExibeNF() {
    Q_ExibeNF->Close();
    // With no current settlement the id 0 is used, so the query still opens and the grid does not
    // go on showing the notes of the previous row.
    Q_ExibeNF->ParamByName("id_acerto")
        ->setValue(Q_Acerto->Active() && !Q_Acerto->IsEmpty() ? Q_Acerto->FieldByName("ID_ACERTO")->Value()
                                                              : QVariant(0));
    Q_ExibeNF->Open();
}

// ---- fields of the entry note

void TF_FaturamentoDetalhe::cxDateEdit1Exit(QObject*) {
    // With the parameter at 1 the goods enter the day before the billing date: a billing date on
    // the 10th gives an entry date on the 9th. Otherwise both are equal.
    const bool anterior = !Q_Parametros->IsEmpty() &&
                          numero(Q_Parametros->FieldByName("DATA_ENTRADA_INFERIOR_SAIDA")->Value()) == 1;
    const QDate data = cxDateEdit1->Date();
    // An invalid or empty date is passed on as it is instead of being shifted.
    cxDateEdit2->setDate(anterior && data.isValid() ? data.addDays(-1) : data);
}

void TF_FaturamentoDetalhe::edtCategoriaEntradaExit(QObject*) {
    // Cleared first so that the description of the previous category does not remain beside a new
    // code.
    lblDescricaoCategoria->setCaption({});
    const QString texto = edtCategoriaEntrada->text().trimmed();
    try {
        lblDescricaoCategoria->setCaption(BuscaCampo("KARVO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                                                     "SEQUENCIAL_CATEGORIA_ENTRADA", "VISIBILIDADE = 'F'", texto)
                                              .toString());
    } catch (const std::exception&) {
        // A failed lookup, for instance one caused by text that is no number, just leaves the
        // description blank. The code itself is refused later, by ValidaCategoriaEntrada.
        lblDescricaoCategoria->setCaption({});
    }
    // The category proposes a payment means only while the lookup is enabled, that is, while the
    // order has no settlement. Otherwise leaving the field would replace the means read from the
    // entry note.
    if (!texto.isEmpty() && DBLKPgtoSEFAZ->isEnabled() && Q_CodSEFAZ->Active()) {
        QString codigo, descricao;
        billing::FormaPgtoSefazCategoria(sessao(), texto, codigo, descricao);
        // The buffer is usually in edit state already; Edit is called just when it has gone back
        // to browsing, for example after a post.
        if (Q_CodSEFAZ->State() == dsBrowse) Q_CodSEFAZ->Edit();
        Q_CodSEFAZ->FieldByName("COD_SEFAZ")->setValue(codigo);
        Q_CodSEFAZ->FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ")->setValue(descricao);
        // The fields were set from code, so the state of the description field is brought up to
        // date explicitly.
        DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ);
    }
}

void TF_FaturamentoDetalhe::edtCategoriaEntradaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    // F3 does the same as the search button beside the field.
    if (Key == Qt::Key_F3) spbCategoriaEntrada->Click();
}

void TF_FaturamentoDetalhe::spbCategoriaEntradaClick(QObject*) {
    edtCategoriaEntrada->setFocus();
    // The search is narrower than the description lookup, as it also requires
    // IMPRIME_NOTA_DEVOLUCAO = 1. A typed code can therefore show a description without being
    // offered in this list.
    const QString sql = QString::fromUtf8(
        "SELECT /*PRG# 3321*/ SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE VISIBILIDADE = 'F' AND NVL(IMPRIME_NOTA_DEVOLUCAO, 0) = 1");
    const QVariant escolhido = fw::pesquisaGlobal5(this, sql, 1, 1, 1);
    // A null result means that nothing was chosen; the category already in the field is kept.
    if (escolhido.isNull()) return;
    edtCategoriaEntrada->setText(escolhido.toString());
    edtCategoriaEntradaExit(edtCategoriaEntrada);
}

void TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit(QObject*) {
    // Code 99 is the one that calls for a free description. For other codes, and while the buffer
    // is closed, the field is read-only, skipped by Tab and drawn in the button colour.
    const bool outros = Q_CodSEFAZ->Active() &&
                        Q_CodSEFAZ->FieldByName("COD_SEFAZ")->AsString().trimmed() == QLatin1String("99");
    dbeDescricaoMeioPagamento->setReadOnly(!outros);
    dbeDescricaoMeioPagamento->setTabStop(outros);
    dbeDescricaoMeioPagamento->setColor(outros ? clWindow : clBtnFace);
}

// ---- buttons

void TF_FaturamentoDetalhe::HabilitaBotoes() {
    // SpeedButton4 and Adiciona1 are missing here on purpose of use: a new settlement must also be
    // possible on an empty list, while the actions below need a row.
    const bool linhas = Q_Acerto->Active() && !Q_Acerto->IsEmpty();
    SpeedButton5->setEnabled(linhas);
    SpeedButton6->setEnabled(linhas);
    Modifica1->setEnabled(linhas);
    Exclui1->setEnabled(linhas);
    B_Encerrar->setEnabled(linhas);
    SpeedButton15->setEnabled(linhas);
    SpeedButton8->setEnabled(linhas);
    InsereAcerto->setEnabled(linhas);
    btnEnviaEmailPecuarista->setEnabled(linhas);
}

void TF_FaturamentoDetalhe::AtualizaBotaoEncerrar() {
    // The same button closes and releases, and its caption shows which of the two comes next. An
    // empty list counts as not closed.
    const bool encerrado = Q_Acerto->Active() && !Q_Acerto->IsEmpty() &&
                           Q_Acerto->FieldByName("ENCERRADO")->AsInteger() == 1;
    B_Encerrar->setCaption(encerrado ? "&Liberar" : "&Encerrar");
    ui::setHint(B_Encerrar, encerrado ? "Libera Acerto" : "Encerra Acerto");
}

void TF_FaturamentoDetalhe::DBGrid1DrawColumnCell(QObject*, int Row, TColumn*, TGridDrawState State,
                                                  TCellStyle& Style) {
    if (!Q_Acerto->Active() || Q_Acerto->IsEmpty()) return;
    // On the focused selection white is kept for contrast with the highlight, so the status
    // colours are not applied there.
    if ((State & gdSelected) && DBGrid1->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    // Values are taken from the row being painted; the dataset's current record would colour the
    // whole grid alike.
    auto v = [&](const char* f) { return numero(DBGrid1->RowValue(Row, QString::fromUtf8(f))); };
    // A closed settlement gets one colour and a closed and cancelled one another. A closed one
    // marked as a return but not cancelled matches neither test and keeps the default, as do open
    // ones.
    if (v("ENCERRADO") == 1 && v("CANCELADO") == 0 && v("DEVOLUCAO") == 0)
        Style.Foreground = CorEncerrado();
    else if (v("ENCERRADO") == 1 && v("CANCELADO") == 1)
        Style.Foreground = CorCancelado();
}

void TF_FaturamentoDetalhe::B_GravaClick(QObject*) {
    const QVariant linhaProducao = linha("ID_LINHA_PRODUCAO");
    // A null production line is passed as 0.
    purchase::abreOrdemCompraFaturamento(this, Empresa(), linhaProducao.isNull() ? QVariant(0) : linhaProducao,
                                         OrdemCompra(), true);
}

void TF_FaturamentoDetalhe::Atalhos1Click(QObject*) {
    // The shortcuts window opens only after the billing login succeeds; a refusal ends here
    // without a message from this method.
    if (!billing::loginFaturamento(this)) return;
    if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos) return;
    F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->Habilita(false, false, false, false);
    F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->Show();
    F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->raise();
}

// ---- new, change and delete

void TF_FaturamentoDetalhe::SpeedButton4Click(QObject* Sender) {
    // Entry point of the three operations. The checks run first and stop with either a return or
    // Abort; AbreDetalheAcerto, which does the work, is reached when they have passed.
    const bool novo = Sender == SpeedButton4 || Sender == Adiciona1;
    // The grid counts as a change request because of its double click.
    const bool altera = Sender == SpeedButton5 || Sender == Modifica1 || Sender == DBGrid1;
    const bool exclui = Sender == SpeedButton6 || Sender == Exclui1;
    const bool linhas = Q_Acerto->Active() && !Q_Acerto->IsEmpty();
    if (!novo && !linhas) return;
    // 1. Closed or released meanwhile by someone else.
    if (linhas) {
        const QVariant id = Q_Acerto->FieldByName("ID_ACERTO")->Value();
        // Reads the flag afresh from the table. If it differs from the one on screen, the list is
        // reloaded, so that the refusal to delete a closed settlement is decided on the present
        // state.
        const QVariant encerrado = sessao().scalar(
            "SELECT /*PRG# 3321*/ ENCERRADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :id_acerto", {{"id_acerto", id}});
        if (numero(encerrado) != numero(Q_Acerto->FieldByName("ENCERRADO")->Value())) AtivaQueryAcerto();
    }
    // 2-3. The entry category and the SEFAZ payment means.
    const double categoria = edtCategoriaEntrada->text().trimmed().toDouble();
    const double daLinha = linhas ? numero(Q_Acerto->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()) : 0.0;
    // Either a typed category or one on the current row is enough to pass this first test; the one
    // typed is then checked by ValidaCategoriaEntrada.
    if (categoria == 0 && daLinha == 0) {
        Application.MessageBox(QString::fromUtf8("Atenção! Informe a Categoria de Entrada!"),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        edtCategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCategoriaEntrada()) {
        // Tested first because focus cannot usefully go to a hidden or disabled field.
        if (edtCategoriaEntrada->isVisible() && edtCategoriaEntrada->isEnabled()) edtCategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCodFormaPgtoSefaz(CodFormaPgtoSefaz(), DescMeioPagamento())) {
        dbeDescricaoMeioPagamento->setFocus();
        return;
    }
    // 4. Producer notes whose items do not add up.
    if (!CheckBox1->isChecked()) {
        // Reopened on each call so that corrections made to the producer notes in the meantime are
        // seen. One returned note is enough to stop.
        Q_ValidaICMSNFP->Close();
        Q_ValidaICMSNFP->ParamByName("id_ordem_compra_gado")->setValue(OrdemCompra());
        Q_ValidaICMSNFP->Open();
        if (!Q_ValidaICMSNFP->IsEmpty()) {
            MessageDlg(QString::fromUtf8("Atenção! Essa Ordem de Compra possui Notas do Produtor com divergência de "
                                         "valor na Base e Valor de ICMS! A soma dos valores dos itens não conferem com "
                                         "a nota! Por favor, verifique!"),
                       mtError, mbOK);
            return;
        }
    }
    // 5. A legal-person rancher must be active in the taxpayer registry.
    if (Sender == SpeedButton4 && ConsultaSefazCadastro("FATORIGINACAO", Empresa(), 0)) {
        // The rural property's CNPJ and state come before those of the entity. The LEFT JOINs keep
        // the row when the order has no property or its postcode is unknown, and NVL then falls
        // back to the entity's data.
        std::unique_ptr<TQuery> q = routines::consulta(
            {"SELECT /*PRG# 3321*/ NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ, NVL(CI.UF, E.UF) UF, E.TIPO_ENTIDADE",
             "  FROM KARVO_VEN.ENTIDADE E", "  JOIN KARVO_PEC.PECUARISTA P ON P.ID_ENTIDADE = E.ID_ENTIDADE",
             "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :id_propriedade_rural",
             "  LEFT JOIN KARVO_FIN.CEP CP ON CP.CEP = PR.CEP",
             "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE",
             " WHERE E.ID_ENTIDADE = :id_entidade"});
        q->ParamByName("id_propriedade_rural")->setValue(linha("ID_PROPRIEDADE_RURAL"));
        q->ParamByName("id_entidade")->setValue(linha("ID_PECUARISTA"));
        q->Open();
        // Owners of another entity type than 'J' skip the query to the registry.
        if (!q->IsEmpty() && q->FieldByName("TIPO_ENTIDADE")->AsString() == QLatin1String("J")) {
            edoc::TF_SEFAZ sefaz(sessao());
            const int situacao = sefaz.ConsultaCNPJ(numero(Empresa()), q->FieldByName("CPF_CNPJ")->AsString(),
                                                    q->FieldByName("UF")->AsString());
            // Two answers stop the operation: 1, reported as an inactive CNPJ, and -1, reported as
            // a failed connection. Other results let it continue.
            if (situacao == 1) {
                MessageDlg(QString::fromUtf8("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e "
                                             "tente novamente."),
                           mtWarning, mbOK);
                Abort();
            }
            if (situacao == -1) {
                MessageDlg(QString::fromUtf8("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de "
                                             "conexão ocorreu. Por favor, tente novamente mais tarde."),
                           mtWarning, mbOK);
                Abort();
            }
        }
    }
    // Legal-person settlement: the third-party box follows the row.
    if (Sender == SpeedButton5)
        CheckBox1->setChecked(Q_Acerto->FieldByName("ACERTO_PESSOA_JURIDICA")->AsInteger() == 1);
    // 7. Lots go first: the change dialog opens so they can be removed.
    if (Sender == SpeedButton6) {
        // Kept as a function because the count is needed twice, before and after the change
        // dialog, and the dialog may alter it.
        auto lotes = [this] {
            return sessao()
                .scalar(
                    " select /*PRG# 3321*/ nvl(count(*),0) LotesAbatidos from karvo_pec.acerto_lote "
                    " where id_acerto = :id_acerto ",
                    {{"id_acerto", Q_Acerto->FieldByName("ID_ACERTO")->Value()}})
                .toInt();
        };
        if (lotes() > 0) {
            MessageDlg(
                QString::fromUtf8("Atenção!\nAntes de Excluir este Acerto é necessário excluir os Lotes Abatidos "
                                  "relacionados a este Acerto."),
                mtWarning, mbOK);
            // Saved before the dialog opens: it may delete the settlement and move the cursor,
            // after which Q_Acerto would give another settlement's key.
            const QVariant id = Q_Acerto->FieldByName("ID_ACERTO")->Value();
            // Enters this same handler again with SpeedButton5 as the sender, so the change passes
            // through the checks above before the dialog opens. Execution resumes here once that
            // dialog has been closed.
            SpeedButton5->Click();
            // Closing the dialog without lots deletes the settlement itself:
            // nothing is left to delete (and the current row is another one).
            if (sessao()
                    .scalar("SELECT /*PRG# 3321*/ COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :id_acerto",
                            {{"id_acerto", id}})
                    .toInt() == 0)
                return;
            // Lots still linked mean that the user did not remove them, so the deletion is
            // dropped.
            if (lotes() > 0) return;
        }
    }
    // 8. Transfer purchases.
    if (CompraTransferencia() == 1) {
        // "No" is the default button, so pressing Enter by habit declines the transfer.
        if (Application.MessageBox(
                QString::fromUtf8("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?"),
                QString::fromUtf8("Atenção"), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            Abort();
        // Missing parameters are treated like a value of 0, and the operation stops with the
        // request to fill them in.
        const double especie = Q_Parametros->IsEmpty()
                                   ? 0.0
                                   : numero(Q_Parametros->FieldByName("ESPECIE_TRANSFERENCIA")->Value());
        if (especie == 0) {
            MessageDlg(QString::fromUtf8("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra "
                                         "de Gado, na aba geral "),
                       mtError, mbOK);
            Abort();
        }
        const double empenho = Q_Parametros->IsEmpty()
                                   ? 0.0
                                   : numero(Q_Parametros->FieldByName("EMPENHO_TRANSFERENCIA")->Value());
        if (!billing::ValidaEmpenhoTransferencia(sessao(), empenho)) Abort();
        if (empenho == 0) {
            MessageDlg(QString::fromUtf8("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra "
                                         "de Gado, na aba geral "),
                       mtError, mbOK);
            Abort();
        }
    }
    (void)novo;
    (void)altera;
    (void)exclui;
    // The settlement's lots and the bonus button.
    AbreDetalheAcerto(Sender);
    // The dialog or the deletion may have added or removed rows, so the buttons are worked out
    // again.
    HabilitaBonus();
    HabilitaBotoes();
}

void TF_FaturamentoDetalhe::AbreDetalheAcerto(QObject* Sender) {
    // Queried again here rather than relying on FormShow, so an owner registered as a supplier
    // while this window is open is recognised.
    Q_Entidade->Close();
    Q_Entidade->ParamByName("id_entidade")->setValue(linha("ID_ENTIDADE_PROPRIETARIO"));
    Q_Entidade->ParamByName("codigo_tipo_entidade")->setValue(3);
    Q_Entidade->Open();
    if (Sender == SpeedButton4 || Sender == Adiciona1) {
        if (!Q_Entidade->IsEmpty()) {
            // "N" and "A" tell the events of the coming post whether the settlement is new or
            // changed; Q_AcertoBeforePost picks up the existing note's key under "A".
            situacao_acerto = "N";
            item_->NovoRegistro(Q_Acerto);
        } else {
            MessageDlg(QString::fromUtf8("É necessário cadastrar o Pecuarista como Fornecedor! "), mtInformation, mbOK);
        }
    } else if (Sender == SpeedButton5 || Sender == DBGrid1 || Sender == Modifica1) {
        situacao_acerto = "A";
        // Takes the entry note's key from the row when none is held, so that the change works on
        // the existing note.
        if (nota_entrada == 0) nota_entrada = numero(Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        item_->AlteraRegistro(Q_Acerto);
    } else if (Sender == SpeedButton6 || Sender == Exclui1) {
        // A settlement already closed is not deleted; the user must release it first.
        if (numero(Q_Acerto->FieldByName("ENCERRADO")->Value()) != 0) {
            MessageDlg(QString::fromUtf8("Exclusão não permitida! Nota já impressa!"), mtInformation, mbOK);
        } else {
            // Runs before the transaction starts. If a title is already paid, Abort leaves here
            // and nothing has to be undone.
            Q_AcertoBeforeDelete(Q_Acerto);
            // The keys are copied first because the statements below remove the rows that hold
            // them.
            nota_entrada = numero(Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
            nota_entrada_complemento = numero(Q_Acerto->FieldByName("SEQUENCIAL_NOTA_COMPLEMENTO")->Value());
            const QVariant id = Q_Acerto->FieldByName("ID_ACERTO")->Value();
            const hostdb::Params acerto{{"id_acerto", id}};
            const hostdb::Params nota{{"nota", nota_entrada}};
            const hostdb::Params complemento{{"nota", nota_entrada_complemento}};
            TDatabase* db = TDatabase::FindDatabase("Data_Base");
            // A transaction already open is joined instead of starting a second one; the Commit or
            // Rollback below then ends that one, with whatever it already contained.
            if (!db->InTransaction()) db->StartTransaction();
            try {
                hostdb::Session& s = sessao();
                // The open titles of the lines go with them.
                s.execute("BEGIN KARVO_FIN.PKG_TITULO_PAGAR.EXCLUI_TITULOS_ACERTO(:id_acerto); END;", acerto);
                // Rows that refer to the settlement are deleted before it. In the other order a
                // foreign key would refuse the deletion.
                s.execute("DELETE /*PRG# 3321*/ KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :id_acerto", acerto);
                // The settlement's occurrences and note links go before the
                // settlement itself, which they refer to.
                s.execute("DELETE /*PRG# 3321*/ KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :id_acerto", acerto);
                s.execute("DELETE /*PRG# 3321*/ KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :id_acerto", acerto);
                s.execute("DELETE /*PRG# 3321*/ KARVO_PEC.ACERTO WHERE ID_ACERTO = :id_acerto", acerto);
                // With the settlement gone, what depends on the entry note is cleared step by
                // step, so that the note itself can be deleted at the end.
                s.execute("DELETE /*PRG# 3321*/ KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                          nota);
                // Titles still pointing at the note are kept and merely detached from it, unlike
                // the settlement's open titles, which were removed above.
                s.execute(
                    "UPDATE /*PRG# 3321*/ KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                    nota);
                // The main note and its complement are handled alike, through pointers to their
                // two parameter sets.
                for (const hostdb::Params* p : {&nota, &complemento})
                    s.execute(
                        "DELETE /*PRG# 3321*/ KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                        *p);
                s.execute("DELETE /*PRG# 3321*/ KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                          nota);
                // Breaks the link to the outgoing note before the entry note is removed.
                s.execute(
                    "UPDATE /*PRG# 3321*/ KARVO_MAT.NOTA_ENTRADA SET NOTA_SAIDA = NULL\n"
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                    nota);
                // The withholding calculation is undone while the note and its tax rows still
                // exist; the loop after this one deletes both.
                for (const hostdb::Params* p : {&nota, &complemento})
                    s.execute("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.desfaz_calculo_IRRF_CSLL(:nota); END;", *p);
                // The note's remaining tax rows go with it; left behind they
                // would refer to no note.
                for (const hostdb::Params* p : {&nota, &complemento}) {
                    s.execute("DELETE /*PRG# 3321*/ KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                              *p);
                    s.execute("DELETE /*PRG# 3321*/ KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota", *p);
                }
                db->Commit();
            } catch (const std::exception& e) {
                // A failure at one step takes back the whole deletion. The test avoids a second
                // error when the transaction has already ended.
                if (db->InTransaction()) db->Rollback();
                // The database's text is kept in the message, behind a heading that tells the user
                // which operation failed.
                throw EDatabaseError(QStringLiteral("Erro ao excluir o acerto \n") + QString::fromUtf8(e.what()));
            }
            // Reset so that the next change reads the key from its own row; a leftover value would
            // make the tests for 0 skip that and work with the deleted note.
            nota_entrada = 0;
            nota_entrada_complemento = 0;
            // Closed first so that AtivaQueryAcerto does not remember the deleted settlement and
            // search for it.
            Q_Acerto->Close();
            AtivaQueryAcerto();
        }
    }
    HabilitaBotoes();
    AbreExibeNF();
}

// ---- value routines

double TF_FaturamentoDetalhe::BuscaAliquotaFunrural() {
    // The rate depends on the company and on the entity of the current settlement; with the query
    // closed a null entity is passed.
    return billing::BuscaAliquotaFunrural(
        sessao(), Empresa(), Q_Acerto->Active() ? Q_Acerto->FieldByName("CODIGO_ENTIDADE")->Value() : QVariant());
}

int TF_FaturamentoDetalhe::VerificaDestacaFunrural() {
    return billing::VerificaDestacaFunrural(
        sessao(), Empresa(), Q_Acerto->Active() ? Q_Acerto->FieldByName("CODIGO_ENTIDADE")->Value() : QVariant());
}

double TF_FaturamentoDetalhe::TotalNotasPessoaJuridica(double p_id_acerto) {
    return billing::TotalNotasPessoaJuridica(sessao(), p_id_acerto);
}

double TF_FaturamentoDetalhe::ValorDevolucaoAcerto(double id_acerto) {
    return billing::ValorDevolucaoAcerto(sessao(), id_acerto);
}

bool TF_FaturamentoDetalhe::ValidaValorTitulosPagar(quint8 Alertar, double ID_Acerto) {
    // The situation and values come from the current row while the key comes from the argument, so
    // the caller must be positioned on that same settlement. Without a row the values keep the
    // structure's defaults.
    billing::AcertoTitulos a;
    a.ID_Acerto = ID_Acerto;
    if (Q_Acerto->Active() && !Q_Acerto->IsEmpty()) {
        a.situacao = Q_Acerto->FieldByName("SITUACAO")->AsString();
        a.valorLiquido = numero(Q_Acerto->FieldByName("VALOR_LIQUIDO")->Value());
        a.valorFunrural = numero(Q_Acerto->FieldByName("VALOR_FUNRURAL")->Value());
    }
    a.codigoEmpresa = Empresa();
    a.categoria = CategoriaEntrada();
    return billing::ValidaValorTitulosPagar(sessao(), Alertar, a);
}

bool TF_FaturamentoDetalhe::TituloBaixadoAcerto(quint8 Alertar, double ID_Acerto) {
    // A true result makes both callers in this file, before a post and before a deletion, stop
    // with Abort; they pass 1 for Alertar so that the user sees why.
    return billing::TituloBaixadoAcerto(sessao(), Alertar, ID_Acerto);
}

// ---- what the posting reads

bool TF_FaturamentoDetalhe::Terceiros() { return CheckBox1->isChecked(); }
QVariant TF_FaturamentoDetalhe::CategoriaEntrada() {
    // A blank field gives null, while text that is not a number gives 0: "" and "abc" are thus
    // different answers for the caller.
    const QString t = edtCategoriaEntrada->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toDouble());
}
QDate TF_FaturamentoDetalhe::DataEmissao() { return cxDateEdit1->Date(); }
QDate TF_FaturamentoDetalhe::DataEntrada() { return cxDateEdit2->Date(); }
QString TF_FaturamentoDetalhe::CodFormaPgtoSefaz() {
    // A closed buffer gives an empty code instead of an error; the description below behaves in
    // the same way.
    return Q_CodSEFAZ->Active() ? Q_CodSEFAZ->FieldByName("COD_SEFAZ")->AsString() : QString();
}
QString TF_FaturamentoDetalhe::DescMeioPagamento() {
    return Q_CodSEFAZ->Active() ? Q_CodSEFAZ->FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ")->AsString() : QString();
}
QVariant TF_FaturamentoDetalhe::PropriedadeRural() { return linha("ID_PROPRIEDADE_RURAL"); }
bool TF_FaturamentoDetalhe::ValidaCategoriaEntrada() {
    return billing::ValidaCategoriaEntrada(sessao(), CategoriaEntrada());
}
bool TF_FaturamentoDetalhe::ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto) {
    return billing::ValidaCodFormaPgtoSefaz(vCodPgto, vNomePgto);
}
// Follows the billing list's current row on each call, so the queries here take whatever order the
// list stands on.
QVariant TF_FaturamentoDetalhe::OrdemCompra() { return linha(kNumeroOrdem); }
QVariant TF_FaturamentoDetalhe::Empresa() {
    // The company query of the list is preferred; the "Empresa" column of its current row is the
    // fallback when that query is closed or empty.
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Empresa->Active() &&
        !F_FaturamentoEntrada->Q_Empresa->IsEmpty())
        return F_FaturamentoEntrada->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    return linha("Empresa");
}
QString TF_FaturamentoDetalhe::UfEmpresa() {
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Empresa->Active() &&
        !F_FaturamentoEntrada->Q_Empresa->IsEmpty())
        return F_FaturamentoEntrada->Q_Empresa->FieldByName("UF")->AsString();
    // Unlike Empresa() there is no fallback to the row: the state is left empty.
    return {};
}
QVariant TF_FaturamentoDetalhe::TipoFrete() { return linha("TIPO_FRETE"); }
QVariant TF_FaturamentoDetalhe::CodigoIndice() { return linha("CODIGO_INDICE"); }
QVariant TF_FaturamentoDetalhe::DataAbate() { return linha("Data Abate"); }
QVariant TF_FaturamentoDetalhe::DataEmbarque() { return linha("Data Embarque"); }
int TF_FaturamentoDetalhe::CompraTransferencia() { return int(numero(linha("COMPRA_TRANSFERENCIA"))); }
void TF_FaturamentoDetalhe::PostaOcorrencias() {
    // This and the forwarding methods below test item_, because the dialog exists only between
    // FormCreate and FormDestroy.
    if (item_) item_->PostaOcorrencias();
}
QString TF_FaturamentoDetalhe::UfPropriedade() { return item_ ? item_->UfPropriedade() : QString(); }
QVariant TF_FaturamentoDetalhe::AliquotaIcms(bool foraDoEstado) {
    return item_ ? item_->AliquotaIcms(foraDoEstado) : QVariant();
}
void TF_FaturamentoDetalhe::AtualizaItens(double idAcerto, double numeroLote, const QVariant& idPropriedade) {
    if (item_) item_->AtualizaItens(idAcerto, numeroLote, idPropriedade);
}
QVariant TF_FaturamentoDetalhe::FormaPagamentoAtual() { return item_ ? item_->FormaPagamentoAtual() : QVariant(); }
void TF_FaturamentoDetalhe::ReabreFormasPagamento(const QVariant& localiza) {
    if (item_) item_->ReabreFormasPagamento(localiza);
}

// ---- the billing list's "&Detalhe"

namespace billing {

// Called by the list when it is created, so that this unit is linked in.
void registraFaturamentoDetalhe() {
    // A second call changes nothing, so an opener registered earlier is kept.
    if (telas().FaturamentoDetalhe) return;
    telas().FaturamentoDetalhe = [] {
        // Created without an owner, so this function has to free the window on both ways out.
        auto* f = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
        // Set before ShowModal so that code running while the window is open can reach it.
        F_FaturamentoDetalhe = f;
        try {
            // Blocks until the window is closed; FormShow and the user's work happen inside this
            // call.
            f->ShowModal();
        } catch (...) {
            // The window is freed and the pointer cleared before the exception goes on to the
            // list, so a failed opening leaves no half-open window behind.
            f->Free();
            F_FaturamentoDetalhe = nullptr;
            throw;
        }
        f->Free();
        F_FaturamentoDetalhe = nullptr;
    };
}

}  // namespace billing
