/*
 * Asks for a number of instalments and a due-date rule, then has GeraParcelasReceber write them
 * from the stored title. The title comes from the detail form's MainTable, whose pending edits are
 * saved first. The outcome stays in v_new_sequencial and v_numero_titulo, where it can be read
 * after the run. The detail form is both owner and data source, so it must not be null and must
 * outlive this form.
 */
#include "receivables/instalments/gerar_parcelas_contas_receber.h"

#include "receivables/instalments/parcelas_titulo_receber.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Accepts a null dataset, which counts as not being edited.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe)
    : TF_Single_Form(detalhe), detalhe_(detalhe) {
    setObjectName("F_GerarParcelasContasReceber");
    setCaption("Gerar Parcelas Contas Receber");
    B_OK = fw::speedButton(ToolBar1, "B_OK", "&OK", QStyle::SP_DialogApplyButton);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 12);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    fw::layoutOf(this)->addWidget(corpo, 1);

    Edit1 = new TEdit(corpo);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(70);
    g->addWidget(fw::label(corpo, "Label1", "Parcelas"), 0, 0);
    g->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    AdrockRadioGroup1 = new TRadioGroup(corpo, "Vencimento");
    AdrockRadioGroup1->setObjectName("AdrockRadioGroup1");
    AdrockRadioGroup1->setItems({"Fixo", QString::fromUtf8("Projeção Dias")});
    AdrockRadioGroup1->setColumns(2);
    g->addWidget(AdrockRadioGroup1, 1, 0, 1, 3);
    auto* prazo = new QHBoxLayout;
    Label3 = fw::label(corpo, "Label3", "");
    Edit2 = new TEdit(corpo);
    Edit2->setObjectName("Edit2");
    Edit2->setFixedWidth(60);
    Edit2->setText("30");
    // The days are limited to 0 to 9999 here; the count in Edit1 has no validator, so B_OKClick
    // parses it itself.
    Edit2->setValidator(new QIntValidator(0, 9999, Edit2));
    prazo->addWidget(Label3);
    prazo->addWidget(Edit2);
    prazo->addStretch(1);
    g->addWidget(fw::label(corpo, "Label2", "Prazo"), 2, 0);
    g->addLayout(prazo, 2, 1, 1, 2);
    Label4 = fw::label(corpo, "Label4", "Valor Parcela");
    Label7 = fw::label(corpo, "Label7", "");
    QFont negrito = Label7->font();
    negrito.setBold(true);
    Label7->setFont(negrito);
    g->addWidget(Label4, 3, 0);
    g->addWidget(Label7, 3, 1, 1, 2);
    // The contract's totals: hidden by this opener.
    Label5 = fw::label(corpo, "Label5", "Valor Total Parcela");
    Label8 = fw::label(corpo, "Label8", "");
    Label6 = fw::label(corpo, "Label6", "Valor Contrato");
    DBText1 = fw::dbEdit(corpo, "DBText1", nullptr, "VALOR", 100);
    DBText1->setReadOnly(true);
    g->addWidget(Label5, 4, 0);
    g->addWidget(Label8, 4, 1);
    g->addWidget(Label6, 5, 0);
    g->addWidget(DBText1, 5, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);
    resize(420, 260);

    // The handlers are attached last, when every control they use exists.
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    AdrockRadioGroup1->OnClick = [this](QObject* s) { AdrockRadioGroup1Click(s); };
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
}

void TF_GerarParcelasContasReceber::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // A key left from an earlier showing must not pass for a result of this one.
    v_new_sequencial = 0;
    // Called by hand so that the visible controls match the selected option before the first
    // click.
    AdrockRadioGroup1Click(AdrockRadioGroup1);
}

void TF_GerarParcelasContasReceber::AdrockRadioGroup1Click(QObject*) {
    const bool fixo = AdrockRadioGroup1->ItemIndex() == 0;
    // Label3 and Edit2 share one line of the layout and take turns: the label for "Fixo", the
    // number of days otherwise.
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(QObject*) {
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    Label4->setVisible(true);
}

void TF_GerarParcelasContasReceber::B_OKClick(QObject*) {
    const QString texto = Edit1->Text().trimmed();
    bool numero = false;
    const int quantidade = texto.toInt(&numero);
    // Text such as "abc" is refused before the confirmation. An empty count also fails to parse,
    // but passes here and gets its own message after the confirmation.
    if (!texto.isEmpty() && !numero) {
        MessageDlg(QString::fromUtf8("'%1' não é um valor inteiro válido").arg(texto), mtError, mbOK);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Confirma a criação das parcelas?"), mtConfirmation, mbYesNo) != mrYes) return;
    TDataSet* t = detalhe_->MainTable;
    // The generation copies the title's row in the database, so edits still held in the dataset
    // have to be saved first or the instalments would lack them.
    if (editando(t)) detalhe_->Grava();
    // None, or none to make: refused as an empty count, nothing written.
    if (!numero || quantidade <= 0) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    receivables::PedidoParcelasReceber pedido;
    pedido.quantidade = quantidade;
    pedido.fixo = AdrockRadioGroup1->ItemIndex() == 0;
    pedido.vencimentoOriginal = t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime().date();
    // An empty field reads as 0 days, which puts every instalment on the original due date.
    pedido.dias = Edit2->Text().trimmed().toInt();
    receivables::ResultadoParcelasReceber r;
    try {
        r = receivables::GeraParcelasReceber(sessao(), t->FieldByName("CHAVE")->Value(), pedido);
    } catch (...) {
        // No key from a previous run is left behind when the error goes on.
        v_new_sequencial = 0;
        throw;
    }
    // The key is held as a double, which is exact for whole numbers up to 2^53.
    v_new_sequencial = r.ultimaChave.isNull() ? 0 : r.ultimaChave.toDouble();
    v_numero_titulo = r.ultimoNumero;
    // A repeated number may stop the run halfway; the two fields above then already hold the last
    // instalment written before it.
    if (r.repetido) {
        MessageDlg(*r.repetido, mtWarning, mbOK);
        return;
    }
    MessageDlg(QString::fromUtf8("Parcelas geradas com sucesso !"), mtWarning, mbOK);
    Edit1->setFocus();
}
