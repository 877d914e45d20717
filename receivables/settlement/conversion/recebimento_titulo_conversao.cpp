/*
 * Runs the dialog that exchanges the receipts picked on the settlement screen for new titles of
 * the same total. The upper grid shows that screen's own work query; the lower one shows a cached
 * title query edited through Detalhe, whose insert and post events prefill and check each title.
 * B_OKClick requires equal totals and passes the new title keys to rv::GravaConversao, while
 * cancelling or closing the window goes through Cancelar_Operacao, which empties the work table
 * and passes the new keys to rv::ExcluiTitulos. encerrado_ records that one of the two has run, so
 * that FormClose does not cancel afterwards. F_Recebimento_Titulo must exist before this form is
 * built and for as long as it is used.
 */
#include "receivables/settlement/conversion/recebimento_titulo_conversao.h"

#include "receivables/settlement/conversion/recebimento_titulo_conversao_detalhe.h"
#include "receivables/settlement/conversion/regras_conversao.h"
#include "receivables/settlement/cheques/regras_cheque.h"
#include "receivables/settlement/dialogos_liquidacao.h"
#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/promissory/rel_nota_promissoria.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace rv = receivables::conversao;

namespace {

using namespace receivables::liquidacao::dialogos;

// The handle of the shared Database1, the same object whose transactions b_exclui_origemClick and
// Cancelar_Operacao end.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The key -1 makes the query open without stored titles, so its rows are the ones added in this
// dialog. The left joins keep a title whose lookups have no match; the joined descriptions are for
// display and are absent from kColunas, so they are not written back.
const char* const kTituloDestino = R"SQL(SELECT /*PRG #4064*/ T.*, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,
       NVL(SUBSTR(R.RAZAO_SOCIAL, 1, 40), '0') RAZAO_SOCIAL_REPRESENTANTE, EM.DESCRICAO DESCRICAO_EMPENHO,
       EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA
  FROM KARVO_FIN.TITULO_RECEBER T
  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN KARVO_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
 WHERE T.SEQUENCIAL_TITULO_RECEBER = -1)SQL";

// The columns that are saved, shared by the insert and the update. Each name is both column and
// parameter, so a field of the query that is not listed here is shown but never stored.
const char* const kColunas[] = {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPENHO", "CODIGO_CLIENTE", "DATA_EMISSAO",
                                "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "VALOR", "NUMERO_TITULO", "MULTA",
                                "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM",
                                "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "NUMERO_TITULO_BANCO", "ABATIMENTO", "DESPESAS",
                                "CODIGO_EMPRESA_ORIGEM", "CODIGO_INDICE", "CODIGO_BANCO", "JUROS", "JUROS_BANCO",
                                "JUROS_CHEQUE", "JUROS_DINHEIRO", "OBSERVACAO", "SITUACAO", "CODIGO_EMPRESA_LOCAL",
                                "ID_ESPECIE_COBRANCA"};

// With just VALOR and MULTA in the list this would give "(VALOR, MULTA) VALUES (:VALOR, :MULTA)".
QString insercao() {
    QStringList c, v;
    for (const char* n : kColunas) {
        c << QLatin1String(n);
        v << QStringLiteral(":") + QLatin1String(n);
    }
    return QStringLiteral("INSERT INTO KARVO_FIN.TITULO_RECEBER (%1) VALUES (%2)").arg(c.join(", "), v.join(", "));
}

// arg() replaces both %1 marks, so ORIGEM becomes "ORIGEM = :ORIGEM". The key itself is among the
// assigned columns, which is why the WHERE uses the OLD_ parameter, the value before the edit.
QString alteracao() {
    QStringList s;
    for (const char* n : kColunas) s << QStringLiteral("%1 = :%1").arg(QLatin1String(n));
    return QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")
        .arg(s.join(", "));
}



}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Recebimento_Titulo_Conversao");
    setCaption("Detalhes Recebimento");
    F_Recebimento_Titulo_Conversao = this;
    Q_Titulo_Destino = new TQuery(this);
    Q_Titulo_Destino->setObjectName("Q_Titulo_Destino");
    Q_Titulo_Destino->setDatabaseName("Data_Base");
    Q_Titulo_Destino->SQL().setText(QString::fromUtf8(kTituloDestino));
    // Edits stay in the query's cache until they are applied. The SELECT joins eight tables, so
    // UpdateSQL1 has to supply the statements that write to TITULO_RECEBER alone.
    Q_Titulo_Destino->setCachedUpdates(true);
    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->setObjectName("UpdateSQL1");
    UpdateSQL1->InsertSQL().setText(insercao());
    UpdateSQL1->ModifySQL().setText(alteracao());
    UpdateSQL1->DeleteSQL().setText(
        "DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Q_Titulo_Destino->setUpdateObject(UpdateSQL1);
    // Set on every opening, because the fields can be looked up once the query is open.
    Q_Titulo_Destino->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"}) d->FieldByName(c)->setDisplayFormat(",0.00");
        d->FieldByName("MORA_DIARIA")->setDisplayFormat(",0.0000");
    };
    Q_Titulo_Destino->BeforeInsert = [this](TDataSet* d) { Q_Titulo_DestinoBeforeInsert(d); };
    Q_Titulo_Destino->AfterInsert = [this](TDataSet* d) { Q_Titulo_DestinoAfterInsert(d); };
    Q_Titulo_Destino->BeforePost = [this](TDataSet* d) { Q_Titulo_DestinoBeforePost(d); };
    DS_Titulo_Destino = new TDataSource(this);
    DS_Titulo_Destino->setObjectName("DS_Titulo_Destino");
    DS_Titulo_Destino->setDataSet(Q_Titulo_Destino);

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    lbCliente = fw::label(corpo, "lbCliente", "");
    lbCliente->setStyleSheet("font-weight: bold;");
    v->addWidget(lbCliente);
    auto* origem = new QGroupBox("Origem", corpo);
    origem->setObjectName("GroupBox_Origem");
    auto* vo = new QVBoxLayout(origem);
    auto* bo = new QHBoxLayout;
    b_exclui_origem = botao(origem, "b_exclui_origem", "E&xclui");
    DBText1 = fw::label(origem, "DBText1", "");
    bo->addWidget(b_exclui_origem);
    bo->addStretch(1);
    bo->addWidget(fw::label(origem, "Label_TotalOrigem", "Total"));
    bo->addWidget(DBText1);
    vo->addLayout(bo);
    // Bound to the settlement screen's data source, so both forms share one cursor and a row
    // deleted here is gone there too.
    DBGrid1 = grade(origem, "DBGrid1", F_Recebimento_Titulo->DS_Recebimento_Titulo,
                    {{"CODIGO_EMPRESA", "Empresa", 60}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
                     {"CODIGO_ESPECIE", "Espécie", 60}, {"NUMERO_TITULO", "Número Título", 110},
                     {"DATA_VENCIMENTO", "Vencimento", 90}, {"VALOR_BRUTO", "Valor", 90}});
    vo->addWidget(DBGrid1, 1);
    v->addWidget(origem, 1);
    auto* destino = new QGroupBox("Destino", corpo);
    destino->setObjectName("GroupBox_Destino");
    auto* vd = new QVBoxLayout(destino);
    auto* bd = new QHBoxLayout;
    b_adiciona = botao(destino, "b_adiciona", "&Adiciona");
    b_modifica = botao(destino, "b_modifica", "&Modifica");
    b_exclui = botao(destino, "b_exclui", "&Exclui");
    B_Imprime = botao(destino, "B_Imprime", "Im&prime");
    lbTotalTitulo = fw::label(destino, "lbTotalTitulo", "0,00");
    for (TSpeedButton* b : {b_adiciona, b_modifica, b_exclui, B_Imprime}) bd->addWidget(b);
    bd->addStretch(1);
    bd->addWidget(fw::label(destino, "Label_TotalDestino", "Total"));
    bd->addWidget(lbTotalTitulo);
    vd->addLayout(bd);
    DBGrid2 = grade(destino, "DBGrid2", DS_Titulo_Destino,
                    {{"CODIGO_EMPRESA_LOCAL", "Local", 50}, {"CODIGO_EMPRESA", "Empresa", 60},
                     {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70}, {"CODIGO_ESPECIE", "Espécie", 60},
                     {"NUMERO_TITULO", "Número Título", 110}, {"DATA_VENCIMENTO", "Vencimento", 90}, {"VALOR", "Valor", 90}});
    vd->addWidget(DBGrid2, 1);
    v->addWidget(destino, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(720, 560);

    Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);

    b_exclui_origem->OnClick = [this](QObject* s) { b_exclui_origemClick(s); };
    b_adiciona->OnClick = [this](QObject* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](QObject* s) { b_excluiClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    DBGrid2->OnDblClick = [this](QObject* s) { b_modificaClick(s); };
    auto* menuOrigem = new TPopupMenu(this);
    menuOrigem->setObjectName("PopupMenu1");
    // The menu entries go through the button's Click and test isEnabled first, so a shortcut does
    // nothing while its button is disabled.
    fw::menuItem(menuOrigem, "Exclui1", "E&xclui", "Ctrl+Del")->OnClick = [this](QObject*) {
        if (b_exclui_origem->isEnabled()) b_exclui_origem->Click();
    };
    ui::setPopupMenu(DBGrid1, menuOrigem);
    auto* menu = new TPopupMenu(this);
    menu->setObjectName("PopupMenu2");
    fw::menuItem(menu, "Adiciona1", "&Adiciona", "Ins")->OnClick = [this](QObject*) {
        if (b_adiciona->isEnabled()) b_adiciona->Click();
    };
    fw::menuItem(menu, "Modifica1", "&Modifica", "Return")->OnClick = [this](QObject*) {
        if (b_modifica->isEnabled()) b_modifica->Click();
    };
    fw::menuItem(menu, "Exclui2", "&Exclui", "Ctrl+Del")->OnClick = [this](QObject*) {
        if (b_exclui->isEnabled()) b_exclui->Click();
    };
    ui::setPopupMenu(DBGrid2, menu);
}

// The comparison leaves the global alone when a later instance has already replaced it.
TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    if (F_Recebimento_Titulo_Conversao == this) F_Recebimento_Titulo_Conversao = nullptr;
}

// Summed by the database, so a change still waiting in the work query's cache is not counted until
// it is applied. NVL turns the null sum of an empty table into 0.
double TF_Recebimento_Titulo_Conversao::TotalOrigem() const {
    return sessao().scalar("SELECT NVL(SUM(VALOR_BRUTO), 0) VALOR FROM WORK_RECEBIMENTO").toDouble();
}

// Takes the figure from the title query itself, where TotalOrigem asks the database.
double TF_Recebimento_Titulo_Conversao::TotalDestino() const { return soma(Q_Titulo_Destino, "VALOR"); }

// DBText1 is a plain label, not bound to data, so this has to be called after each change to the
// work table. Total_Titulo does the same for the lower grid.
void TF_Recebimento_Titulo_Conversao::reabreTotal() { DBText1->setCaption(FormatFloat(",0.00", TotalOrigem())); }

void TF_Recebimento_Titulo_Conversao::Total_Titulo() { lbTotalTitulo->setCaption(FormatFloat(",0.00", TotalDestino())); }

void TF_Recebimento_Titulo_Conversao::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    TQuery* w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // The client comes from the work query's current row. Without a row the value stays null and
    // the caption begins with " - ".
    const QVariant cliente = w->Active() && !w->IsEmpty() ? w->FieldByName("CODIGO_CLIENTE")->Value() : QVariant();
    lbCliente->setCaption(cliente.toString() + " - " +
                       BuscaCampo("KARVO_FIN.Cliente", "razao_social", "codigo_cliente", {}, cliente).toString());
    reabreTotal();
    Total_Titulo();
}

// Deletes the current receipt and applies it at once, so that TotalOrigem sees the smaller sum. An
// open transaction is joined and committed along with the deletion.
void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(QObject*) {
    TQuery* w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w->Active() || w->IsEmpty()) return;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    TDatabase* db = DataModule_Library->Database1;
    if (!db->InTransaction()) db->StartTransaction();
    try {
        w->Delete();
        w->ApplyUpdates();
        db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    // The cache is cleared after the database has committed. Clearing it earlier would lose track
    // of the deletion if applying or committing failed.
    w->CommitUpdates();
    reabreTotal();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(QObject*) {
    Detalhe->NovoRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick(QObject*) {
    // A double click on the grid calls this handler directly, even on an empty grid, so the check
    // has to be here.
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    Detalhe->AlteraRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(QObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    Detalhe->ExcluiRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

// Runs before the new row exists, so the totals cover just the titles already entered. The result
// waits in valor_novo_titulo until AfterInsert writes it to VALOR.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforeInsert(TDataSet*) {
    valor_novo_titulo = rv::ValorNovoTitulo(TotalOrigem(), TotalDestino());
}

// Prefills a new title from the work query's current row: companies, client, representative and
// the other codes are copied, and the receipt's DATA becomes the issue date.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert(TDataSet* d) {
    TQuery* w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // The key is drawn from the sequence now rather than on saving, so the title can be identified
    // at OK, on cancelling and in print. It also serves as the first title number: key 5012 gives
    // number "5012".
    const QVariant chave = qlonglong(ProximaSequencia("KARVO_FIN.SQ_TITULO_RECEBER"));
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->setValue(chave);
    d->FieldByName("NUMERO_TITULO")->setValue(chave.toString());
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        d->FieldByName(c)->setValue(w->FieldByName("CODIGO_EMPRESA")->Value());
    d->FieldByName("ORIGEM")->setValue("D");
    for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
        d->FieldByName(c)->setValue(w->FieldByName(c)->Value());
    d->FieldByName("DATA_EMISSAO")->setValue(w->FieldByName("DATA")->Value());
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) d->FieldByName(c)->setValue(0);
    d->FieldByName("NUMERO_TITULO_BANCO")->setValue(".");
    auto q = sessao().prepare("SELECT CODIGO_ESPECIE, DESCRICAO FROM KARVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'");
    q->execute();
    // If the kind NPR is not in the table, both fields are left unset.
    if (q->next()) {
        d->FieldByName("CODIGO_ESPECIE")->setValue(q->value(0));
        d->FieldByName("DESCRICAO_ESPECIE_TITULO")->setValue(q->value(1));
    }
    // A result of zero or less, say -20.00 when the titles already exceed the receipts, starts the
    // title at 0.
    d->FieldByName("VALOR")->setValue(valor_novo_titulo > 0 ? valor_novo_titulo : 0.0);
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost(TDataSet* d) {
    hostdb::Session& s = sessao();
    // The editor works with the kind's code, but the table stores its key, so the key is looked up
    // again on every post and follows a changed code.
    d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        ->setValue(s.scalar("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KARVO_FIN.ESPECIE_TITULO WHERE Codigo_especie = :e",
                            {{"e", d->FieldByName("CODIGO_ESPECIE")->Value()}}));
    // An empty text means the check passed; otherwise the text is the message to show.
    const QString erro = rv::VerificaEmpenho(s, d->FieldByName("CODIGO_EMPENHO")->Value(), d->FieldByName("CODIGO_EMPRESA")->Value(),
                                             RetornaConfiguracao("plano_contas_unificado").toInt());
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, mbOK);
        // Abort raises a silent exception, which stops the post and leaves the row open for
        // correction.
        Abort();
    }
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(QObject*) {
    TQuery* w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    const bool semOrigem = !w->Active() || w->IsEmpty();
    // Refuses only when both sides are empty. With one side empty the comparison below decides,
    // and it passes only if the other side totals 0.00.
    if (Q_Titulo_Destino->IsEmpty() && semOrigem) {
        MessageDlg(QString::fromUtf8("Dados inválidos ! Processo Cancelado."), mtError, mbOK);
        Abort();
    }
    reabreTotal();
    // Compared at two decimals: receipts of 100.00 match titles of 60.00 and 40.00, but not titles
    // adding up to 99.99.
    if (!receivables::cheques::TotaisIguais(TotalOrigem(), TotalDestino())) {
        MessageDlg(QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                                     "Processamento Cancelado."),
                   mtWarning, mbOK);
        Abort();
    }
    QVariantList destinos;
    for (Q_Titulo_Destino->First(); !Q_Titulo_Destino->Eof(); Q_Titulo_Destino->Next())
        destinos << Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    // Date and client are copied into locals before the calls below act on the two queries.
    const QDate data = semOrigem ? QDate() : w->FieldByName("DATA")->AsDateTime().date();
    // Without receipts the client is read from the title on which the loop above ended; the first
    // check guarantees that there is one.
    const QVariant cliente = semOrigem ? Q_Titulo_Destino->FieldByName("CODIGO_CLIENTE")->Value() : w->FieldByName("CODIGO_CLIENTE")->Value();
    // CommitUpdates clears a query's change cache and sends nothing to the database, so the rows
    // must have been applied before this point.
    w->CommitUpdates();
    Q_Titulo_Destino->CommitUpdates();
    // A missing or null receipt date falls back to the date in the settlement screen's DataBase.
    rv::GravaConversao(sessao(), data.isValid() ? data : F_Recebimento_Titulo->DataBase->Date(), cliente, destinos);
    // Set only after GravaConversao has returned: if it throws, closing the window still cancels.
    // It must be set before Close, or FormClose would hand the titles just converted to
    // ExcluiTitulos.
    encerrado_ = true;
    F_Recebimento_Titulo->b_executa->Click();
    ModalResult = mrOk;
    Close();
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(QObject*) {
    Cancelar_Operacao();
    ModalResult = mrCancel;
    Close();
}

// Catches a window closed without OK or Cancel. After either button encerrado_ is already true and
// nothing is undone twice.
void TF_Recebimento_Titulo_Conversao::FormClose(QObject*, TCloseAction&) {
    if (!encerrado_) Cancelar_Operacao();
}

void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao() {
    // Set first, so that the Close that follows, or one after a step below has thrown, does not
    // start the cancellation again.
    encerrado_ = true;
    TDatabase* db = DataModule_Library->Database1;
    // Any unfinished transaction is dropped before the deletes, so that they do not run inside
    // work that is being abandoned.
    if (db->InTransaction()) db->Rollback();
    TQuery* w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    w->CancelUpdates();
    w->Close();
    sessao().execute("delete from work_recebimento");
    // The keys must be collected before CancelUpdates and Close take the rows away, as
    // ExcluiTitulos needs them to find the titles. When none was added the list is empty.
    QVariantList novos;
    if (Q_Titulo_Destino->Active())
        for (Q_Titulo_Destino->First(); !Q_Titulo_Destino->Eof(); Q_Titulo_Destino->Next())
            novos << Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    Q_Titulo_Destino->CancelUpdates();
    Q_Titulo_Destino->Close();
    rv::ExcluiTitulos(sessao(), novos);
}

// Prints the selected title alone, not the whole grid. Its key is put in list 0 before Q_Relatorio
// is closed and opened again, so the query runs with that key in place.
void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(QObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
    // The report lives on the stack and is destroyed when this handler returns, so Preview has to
    // be finished by then.
    TF_RRelatorioNotaPromissoria relatorio(this);
    relatorio.Q_Relatorio->Close();
    relatorio.Q_Relatorio->Open();
    relatorio.Preview();
}
