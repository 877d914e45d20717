/*
 * Builds the two dialogs that link an exported item to an entry note or to a remittance note, on a
 * common base that creates the fields and handles the key. F3 or the button opens the search
 * described by the derived class, the chosen key is written to the link row, and the same exit
 * step that follows typing then fetches the note and fills the display fields. A refused key shows
 * its message, returns the focus to the key and aborts. Each dialog has a global pointer that its
 * destructor clears.
 */
#include "invoices/export_links/nota_avulsa_detalhe_item_exportacao.h"

#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/search/pesquisa_global5.h"
#include "invoices/item/item_exportacao.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;

namespace invoices {

// Opens the shared search dialog with the statement, parameters and result column of p, and
// returns what was chosen. The caller treats a null as no choice.
QVariant Pesquisa5(QWidget* owner, const PesquisaItem& p) {
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    // Holds a dialog only when this call had to create one, and releases it with Free. The shared
    // dialog is never put in here, so it survives the call.
    std::unique_ptr<TF_PesquisaGlobal5, void (*)(TF_PesquisaGlobal5*)> proprio(
        nullptr, [](TF_PesquisaGlobal5* f) { f->Free(); });
    if (!dialogo) {
        dialogo = TForm::Create<TF_PesquisaGlobal5>(owner);
        proprio.reset(dialogo);
    }
    // The parameters are bound on every opening of the search; the dialog's
    // own step comes back afterwards, also on failure.
    const TDataSetNotifyEvent antes = dialogo->Query->BeforeOpen;
    // The lambda keeps p by reference, which is valid because it is removed before the function
    // returns. The earlier step runs first, so the values set here have the last word.
    dialogo->Query->BeforeOpen = [&p, antes](TDataSet* d) {
        if (antes) antes(d);
        auto* q = static_cast<TQuery*>(d);
        // A value whose name does not occur in the statement is skipped.
        for (auto it = p.parametros.cbegin(); it != p.parametros.cend(); ++it)
            if (TParam* par = q->Params().FindParam(it.key())) par->setValue(it.value());
    };
    // Declared after proprio and so destroyed before it: the old step is put back while the dialog
    // still exists, even when it was created for this call.
    struct Volta {
        TF_PesquisaGlobal5* d;
        TDataSetNotifyEvent antes;
        ~Volta() { d->Query->BeforeOpen = antes; }
    } volta{dialogo, antes};
    return dialogo->Open(p.sql, p.resultado, 2, 1, p.palavra ? pgWordSearch : pgSingle);
}

}  // namespace invoices

// Lays out the fields shared by both dialogs, bound to the links query. The derived classes give
// the key column, its labels and the read-only columns shown below it.
TF_NotaAvulsaExportacaoBase::TF_NotaAvulsaExportacaoBase(
    QWidget* owner, hostdb::Session& s, TQuery* links, const char* nomeChave, const char* colunaChave,
    const char* legendaChave, std::initializer_list<std::pair<const char*, const char*>> mostrados)
    : TF_DetailGrid5(owner), s_(s), colunaChave_(QString::fromLatin1(colunaChave)) {
    setCaption(QString::fromUtf8("Detalhes Serviços Exportação"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    DS_MainTable->setDataSet(links);
    auto* corpo = new QWidget(this);
    corpo->setObjectName("Body");
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 8, 10, 10);
    int linha = 0;
    // Puts a label and its control on the next row; linha moves on after the control is placed, so
    // the calls set the order on screen.
    auto poe = [&](const char* nomeRotulo, const char* legenda, QWidget* w) {
        g->addWidget(fw::label(corpo, nomeRotulo, legenda), linha, 0);
        g->addWidget(w, linha++, 1);
    };
    DBEditRE = fw::dbEdit(corpo, "DBEditRE", DS_MainTable, "NUMERO_RE", 160);
    poe("LabelRE", "Número R.E.", DBEditRE);
    auto* chave = new QWidget(corpo);
    auto* h = new QHBoxLayout(chave);
    h->setContentsMargins(0, 0, 0, 0);
    DBEditChave = fw::dbEdit(chave, nomeChave, DS_MainTable, colunaChave, 100);
    btnPesquisaNota = new TSpeedButton(chave, QStringLiteral("..."));
    btnPesquisaNota->setObjectName("btnPesquisaNota");
    btnPesquisaNota->setFixedWidth(26);
    h->addWidget(DBEditChave);
    h->addWidget(btnPesquisaNota);
    h->addStretch(1);
    poe("LabelChave", legendaChave, chave);
    DBEditqtd = fw::dbEdit(corpo, "DBEditqtd", DS_MainTable, "QUANTIDADE_EXPORTADA", 120);
    DBEditqtd->setAlignment(Qt::AlignRight);
    poe("LabelQtd", "Quantidade Exportada", DBEditqtd);
    int i = 0;
    for (const auto& [coluna, legenda] : mostrados) {
        const QByteArray nome = "DBText" + QByteArray::number(++i);
        TDBEdit* e = fw::dbEdit(corpo, nome.constData(), DS_MainTable, coluna);
        // These columns are filled by the exit step, so they take no typing, are skipped by Tab
        // and have the colour of the form.
        e->setReadOnly(true);
        e->setTabStop(false);
        e->setColor(clBtnFace);
        poe(("Label" + nome).constData(), legenda, e);
    }
    g->setColumnStretch(1, 1);
    // The empty row after the last field takes the spare height and keeps the fields together at
    // the top.
    g->setRowStretch(linha, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    FirstTabField = DBEditRE;
    resize(560, 330);

    // The calls are resolved when the event happens, by which time the object is complete, so the
    // derived class's exit step and search are the ones that run.
    DBEditChave->OnExit = [this](QObject* o) { DBEditChaveExit(o); };
    DBEditChave->OnKeyDown = [this](QObject* o, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnPesquisaNotaClick(o);
    };
    btnPesquisaNota->OnClick = [this](QObject* o) { btnPesquisaNotaClick(o); };
}

void TF_NotaAvulsaExportacaoBase::FormShow(QObject* Sender) { TF_DetailGrid5::FormShow(Sender); }

// Does not return: Abort raises a silent exception after the message. The exit steps rely on this,
// since they have no return of their own after calling it.
void TF_NotaAvulsaExportacaoBase::recusa(const invoices::RecusaNota& r) {
    MessageDlg(r.mensagem, mtWarning, mbOK);
    if (DBEditChave->isVisible() && DBEditChave->isEnabled()) DBEditChave->setFocus();
    Abort();
}

void TF_NotaAvulsaExportacaoBase::btnPesquisaNotaClick(QObject*) {
    if (!MainTable) return;
    if (DBEditChave->isVisible()) DBEditChave->setFocus();
    // pesquisa comes from the derived class, so this one handler serves both entry notes and
    // remittances.
    const QVariant chave = invoices::Pesquisa5(this, pesquisa());
    if (chave.isNull()) return;
    // The field accepts a value only in edit or insert, so a browsing table is switched first.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    MainTable->FieldByName(colunaChave_)->setValue(chave);
    // A value set by code does not fire the exit event; the direct call checks the key and fills
    // the note's data.
    DBEditChaveExit(DBEditChave);
}

// ---------------------------------------------------------------- entry notes

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(QWidget* owner, hostdb::Session& s,
                                                                               TQuery* Q_ItemExportacao)
    : TF_NotaAvulsaExportacaoBase(owner, s, Q_ItemExportacao, "DBEditChaveNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA",
                                  "Chave Nota de Entrada",
                                  {{"NOTA_ENTRADA", "Nota de Entrada"},
                                   {"SERIE", "Série"},
                                   {"DATA_ENTRADA", "Data de Entrada"},
                                   {"FORNECEDOR", "Fornecedor"}}) {
    setObjectName("F_Nota_Avulsa_Detalhe_item_exportacao");
}

TF_Nota_Avulsa_Detalhe_item_exportacao::~TF_Nota_Avulsa_Detalhe_item_exportacao() {
    // The pointer is cleared only when it refers to this object, so closing one dialog does not
    // lose another that was registered later.
    if (F_Nota_Avulsa_Detalhe_item_exportacao == this) F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
}

invoices::PesquisaItem TF_Nota_Avulsa_Detalhe_item_exportacao::pesquisa() {
    return invoices::exportacao::PesquisaNotaEntrada(codigoProduto, sequencialItem);
}

// Checks the entry note's key and copies its data to the link row. An empty result writes nothing
// and leaves the fields as they are.
void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditChaveExit(QObject*) {
    if (!MainTable) return;
    const QVariant chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    QVariantMap nota;
    try {
        nota = invoices::exportacao::SaiNotaEntrada(s_, chave);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    if (nota.isEmpty()) return;
    // The names in the map are used as column names, so whatever SaiNotaEntrada returns must exist
    // in the links query.
    for (auto it = nota.cbegin(); it != nota.cend(); ++it) MainTable->FieldByName(it.key())->setValue(it.value());
}

// ---------------------------------------------------------------- remittances

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(QWidget* owner,
                                                                                     hostdb::Session& s,
                                                                                     TQuery* Q_ItemExportacaoSaida)
    : TF_NotaAvulsaExportacaoBase(owner, s, Q_ItemExportacaoSaida, "DBEditChaveNotaSaida", "SEQUENCIAL_NOTA_SAIDA",
                                  "Chave Nota de Saída",
                                  {{"NOTA_SAIDA", "Nota de Saída"},
                                   {"SERIE", "Série"},
                                   {"DATA_EMISSAO", "Data Emissão"},
                                   {"CLIENTE", "Cliente"},
                                   {"QUANTIDADE_LOTE", "Qtde Lote"}}) {
    setObjectName("F_NotaAvulsaDetalheItemExportacaoRemessa");
}

TF_NotaAvulsaDetalheItemExportacaoRemessa::~TF_NotaAvulsaDetalheItemExportacaoRemessa() {
    if (F_NotaAvulsaDetalheItemExportacaoRemessa == this) F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;
}

// Remembers the key the row had when the dialog appeared; DBEditChaveExit compares with it.
void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow(QObject* Sender) {
    TF_NotaAvulsaExportacaoBase::FormShow(Sender);
    vOldSequencialNotaSaida = MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value() : QVariant();
}

invoices::PesquisaItem TF_NotaAvulsaDetalheItemExportacaoRemessa::pesquisa() {
    return invoices::exportacao::PesquisaNotaRemessa(s_);
}

// An empty key clears the note's data, the key present at opening is accepted without a query, and
// any other is checked and its data copied.
void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditChaveExit(QObject*) {
    if (!MainTable) return;
    const QVariant chave = MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    if (chave.isNull() || chave.toString().trimmed().isEmpty()) {
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"}) MainTable->FieldByName(c)->Clear();
        return;
    }
    // With key 10 at opening, leaving the field at 10 ends here, so an existing link can be opened
    // for its quantity without its note being checked anew.
    if (invoices::MesmoValor(chave, vOldSequencialNotaSaida)) return;  // unchanged: not checked again
    QVariantMap nota;
    try {
        nota = invoices::exportacao::SaiNotaRemessa(s_, chave);
    } catch (const invoices::RecusaNota& r) {
        // The exception raised in here ends the function, so the loop below runs only for an
        // accepted note.
        recusa(r);
    }
    for (auto it = nota.cbegin(); it != nota.cend(); ++it) MainTable->FieldByName(it.key())->setValue(it.value());
}
