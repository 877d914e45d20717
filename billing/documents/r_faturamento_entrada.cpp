/*
 * Lets the user preview or print one of three financial documents for a cattle purchase
 * settlement, the kind being chosen in RadioGroup1. FormShow takes the order, company and
 * settlement keys from the list and detail forms when they are open, then opens Q_Parametros for
 * that company. HabilitaBotao fits the input fields to the chosen kind. B_ImprimeClick calls
 * Prepara, which reopens the data queries with those keys, picks the report document and leaves it
 * in ppRelatorio. Prepara relies on the keys and on Q_Parametros as FormShow left them, so
 * FormShow has to run first.
 */
#include "billing/documents/r_faturamento_entrada.h"

#include "billing/documents/emitente.h"
#include "billing/documents/r_faturamento_entrada_sql.h"
#include "billing/list/componentes.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/real_settlement/dia_extenso.h"
#include "framework/routines/extenso.h"
#include "billing/settlement/faturamento_detalhe.h"

#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/services.h>

#include <QGridLayout>

TF_RFaturamentoEntrada* F_RFaturamentoEntrada = nullptr;

namespace {

// Null counts as 0, so the tests against 0 in this form treat an unset parameter and a zero one
// alike.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A closed query, an empty result and a missing column all give empty text, so callers need no
// checks of their own.
QString campo(TQuery* q, const char* nome) {
    if (!q->Active() || q->IsEmpty()) return {};
    TField* f = q->FindField(nome);
    return f ? f->AsString() : QString();
}

}  // namespace

TF_RFaturamentoEntrada::TF_RFaturamentoEntrada(QWidget* owner) : TCF_RFaturamentoEntrada(owner) {
    setObjectName("F_RFaturamentoEntrada");
    setCaption("Imprime Documentos Financeiros");
    Q_AcertoFormaPagamento = billing::consulta(this, "Q_AcertoFormaPagamento", QString::fromUtf8(billing::documentos::kLinhas));
    // Prepara closes and reopens this query, so the format is applied again after each open.
    Q_AcertoFormaPagamento->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    };
    Q_Empresa = billing::consulta(this, "Q_Empresa", QString::fromUtf8(billing::documentos::kEmpresa));
    // COUNT without GROUP BY returns one row even for a settlement with no payment lines, with
    // QUANTIDADE 0.
    Q_ContaFormaPagamento = billing::consulta(this, "Q_ContaFormaPagamento",
                                              "SELECT /*3416*/ COUNT(*) QUANTIDADE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO\n"
                                              " WHERE ID_ACERTO = :ID_ACERTO");
    // MAX reduces the order's items to one row. An order mixing several groups shows only the
    // description that sorts last.
    Q_GrupoEspecieOC = billing::consulta(
        this, "Q_GrupoEspecieOC",
        "SELECT /*3416*/ MAX(G.DESCRICAO) DESCRICAO\n"
        "  FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, KARVO_PEC.ESPECIE_GADO EG, KARVO_PEC.GRUPO_ESPECIE G\n"
        " WHERE EG.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND G.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE\n"
        "   AND I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    Q_Recibo = billing::consulta(this, "Q_Recibo", QString::fromUtf8(billing::documentos::kRecibo));
    Q_Parametros = billing::consulta(
        this, "Q_Parametros",
        "SELECT /*3416*/ IMPRIME_PAUTA_NOTA, NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO, NATUREZA_TRANSF_FORA_UF,\n"
        "       UTILIZA_ALIQUOTA_DESCONTO, DESCRICAO_FUNRURAL, DESTACA_FUNRURAL_NOTA, FUNRURAL_PESSOA_FISICA,\n"
        "       IMPRIME_DATA_ENTRADA_NOTA, DATA_ENTRADA_INFERIOR_SAIDA, SEQUENCIAL_GRUPO_ICMS, OBSERVACAO_ADICIONAL,\n"
        "       MODELO_NPR\n"
        "  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Tipo_Entidade = billing::consulta(this, "Q_Tipo_Entidade",
                                        "SELECT /*3416*/ ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE\n"
                                        " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE");
    // The comma is added only when there is a number: "Rua A" with 12 gives "Rua A, 12", and with
    // a null NUMERO it stays "Rua A".
    Q_Entidade = billing::consulta(this, "Q_Entidade",
                                   "SELECT /*3416*/ ID_ENTIDADE, NOME, CPF_CNPJ,\n"
                                   "       ENDERECO || DECODE(NUMERO, NULL, '', ', ' || NUMERO) ENDERECO, TIPO_ENTIDADE\n"
                                   "  FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO");

    cbContrato = new TCheckBox(this);
    cbContrato->setObjectName("cbContrato");
    cbContrato->setCaption("Gerar N.P.R. com Contrato");
    cbContrato->setParent(RadioGroup1->parentWidget());
    // The box takes row 2 across both columns, and the stretch on row 3 absorbs spare height so
    // the box stays close to the controls above it.
    if (auto* grid = qobject_cast<QGridLayout*>(RadioGroup1->parentWidget()->layout())) {
        grid->addWidget(cbContrato, 2, 0, 1, 2);
        grid->setRowStretch(2, 0);
        grid->setRowStretch(3, 1);
    }
    cbContrato->hide();
    ui::setHint(SpeedButton2, "Pesquisa Emitente");
    RadioGroup1->OnClick = [this](QObject*) { HabilitaBotao(); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton2Click(s);
    };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    // Both buttons share one handler, which tells preview from printing by comparing Sender with
    // B_Visualiza.
    B_Visualiza->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Exportar->hide();
    B_Envia->hide();
    montaRelatorios();
    ppRelatorio = &ppReportNPRelatorio;
}

TF_RFaturamentoEntrada::~TF_RFaturamentoEntrada() {
    // The global is cleared only if it points to this instance, so destroying another instance
    // leaves it intact.
    if (F_RFaturamentoEntrada == this) F_RFaturamentoEntrada = nullptr;
}

bool TF_RFaturamentoEntrada::Paraguai() { return num(RetornaConfiguracao("codigo_pais_empresa")) == 5860; }

// Under Paraguai the Spanish table is used: day 16 reads dias[15], "Dieciséis", and a day outside
// 1 to 31 gives empty text. Otherwise the day goes unchecked to billing::real::DiaExtenso.
QString TF_RFaturamentoEntrada::DiaExtenso(int Dia) {
    static const char* const dias[] = {
        "Uno",         "Dos",          "Tres",         "Cuatro",       "Cinco",       "Seis",        "Siete",
        "Ocho",        "Nueve",        "Diez",         "Once",         "Doce",        "Trece",       "Catorce",
        "Quince",      "Dieciséis",    "Diecisiete",   "Dieciocho",    "Diecinueve",  "Veinte",      "Veintiuno",
        "Veintidós",   "Veintitrés",   "Veinticuatro", "Veinticinco",  "Veintiséis",  "Veintisiete", "Veintiocho",
        "Veintinueve", "Treinta",      "Treinta y uno"};
    if (!Paraguai()) return billing::real::DiaExtenso(Dia);
    return Dia >= 1 && Dia <= 31 ? QString::fromUtf8(dias[Dia - 1]) : QString();
}

// Closed or empty parameters, a null group and a group of 0 all count as not configured. The
// answer concerns the company Q_Parametros was last opened for.
bool TF_RFaturamentoEntrada::grupoIcmsConfigurado() {
    return num(Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                   ? Q_Parametros->FieldByName("SEQUENCIAL_GRUPO_ICMS")->Value()
                   : QVariant()) != 0;
}

void TF_RFaturamentoEntrada::avisoGrupoIcms() {
    Application.MessageBox(QString::fromUtf8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba "
                                     "Faturamento) para a Empresa") +
                       Empresa.toString() + ".\n" + QString::fromUtf8("Para continuar faça a parametrização necessária."),
                   QString::fromUtf8("Atenção"), MB_ICONWARNING);
}

void TF_RFaturamentoEntrada::FormShow(QObject* Sender) {
    TCF_RFaturamentoEntrada::FormShow(Sender);
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->MainTable->Active() && !F_FaturamentoEntrada->MainTable->IsEmpty()) {
        TQuery* l = F_FaturamentoEntrada->MainTable;
        // FindField lets the list lack any of these columns; the matching member then keeps its
        // value.
        if (TField* f = l->FindField(QString::fromUtf8("Número Ordem Compra"))) OrdemCompra = f->Value();
        if (TField* f = l->FindField("Empresa")) Empresa = f->Value();
        if (TField* f = l->FindField("COMPRA_TRANSFERENCIA")) CompraTransferencia = f->AsInteger();
    }
    // This fallback must come before Q_Parametros is opened, because Empresa is its parameter.
    if (Empresa.isNull()) Empresa = EmpresaAtual();
    hostdb::Session& s = Q_AcertoFormaPagamento->session();
    const QVariant atual = EmpresaAtual();
    // Only the value 1 lets the contract box appear, while Prepara selects ppReportNPRModelo2 for
    // any nonzero MODELO_NPR. This setting is read for the current company, Prepara's for Empresa.
    v_utiliza_npr_contrato =
        num(s.scalar("SELECT /*3416*/ MODELO_NPR FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", atual}})) == 1;
    utiliza_nfe = int(num(s.scalar("SELECT /*4492*/ UTILIZA_NFE FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                   {{"E", atual}})));
    tipo_ambiente = int(num(s.scalar(
        "SELECT /*4492*/ IDENTIFICACAO_AMBIENTE_NFE FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", atual}})));
    Q_Parametros->Close();
    Q_Parametros->ParamByName("EMPRESA")->setValue(Empresa);
    Q_Parametros->Open();
    // Here the warning does not stop the form from opening; B_ImprimeClick and Prepara test again
    // and refuse to go on.
    if (!grupoIcmsConfigurado()) avisoGrupoIcms();
    valor = 0;
    // The header's settlement, read again: another user may have changed it.
    if (F_FaturamentoDetalhe && F_FaturamentoDetalhe->Q_Acerto->Active()) {
        TQuery* a = F_FaturamentoDetalhe->Q_Acerto;
        // The id is saved before closing because reopening loses the row position. Locate then
        // returns to the same settlement, and IdAcerto is taken from the row the cursor ends on.
        const QVariant id = a->IsEmpty() ? QVariant() : a->FieldByName("ID_ACERTO")->Value();
        a->Close();
        a->Open();
        if (!id.isNull()) a->Locate("ID_ACERTO", id);
        if (!a->IsEmpty()) IdAcerto = a->FieldByName("ID_ACERTO")->Value();
    }
    // Has to follow the refresh above, since IdAcerto may have just changed.
    Q_ContaFormaPagamento->Close();
    Q_ContaFormaPagamento->ParamByName("ID_ACERTO")->setValue(IdAcerto);
    Q_ContaFormaPagamento->Open();
    // Must precede HabilitaBotao, which can reach NumEdit1Exit and so pass this query to the
    // issuer lookup.
    billing::documentos::abreTipoEmitente(Q_Tipo_Entidade);
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Emitente, NumEdit1, SpeedButton2, Label_NomeEmitente})
        w->hide();
    if (CompraTransferencia == 1 && campo(Q_Parametros, "NATUREZA_TRANSF_FORA_UF").isEmpty())
        MessageDlg(QString::fromUtf8("Atenção! Parametrizar a natureza operação de transferência!"), mtInformation, mbOK);
    RadioGroup1->setItemIndex(0);
    HabilitaBotao();
}

// The issuer fields belong to the first option only, and the contract box can be shown only by the
// second.
void TF_RFaturamentoEntrada::HabilitaBotao() {
    const bool emitente = RadioGroup1->ItemIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Emitente, NumEdit1, SpeedButton2, Label_NomeEmitente})
        w->setVisible(emitente);
    switch (RadioGroup1->ItemIndex()) {
    case 0: {
        cbContrato->hide();
        const QVariant padrao = RetornaConfiguracao("emitente_default");
        // Coming back to this option puts the configured default over a number typed earlier; with
        // no default, or 0, the field is left alone. Calling NumEdit1Exit gives the default the
        // same lookup as a typed number.
        if (num(padrao) != 0) {
            NumEdit1->setValue(num(padrao));
            NumEdit1Exit(NumEdit1);
        }
        break;
    }
    case 1:
        // Unticked each time the option is selected, so the contract has to be requested anew.
        cbContrato->setChecked(false);
        cbContrato->setVisible(v_utiliza_npr_contrato);
        break;
    default:
        break;  // the receipt: the contract box matters only for the rural note
    }
}

// When the lookup refuses the number, the field returns to 0 and Q_Entidade is closed, so no
// earlier issuer's row stays open behind it.
void TF_RFaturamentoEntrada::NumEdit1Exit(QObject*) {
    if (!billing::documentos::saidaEmitente(NumEdit1, Label_NomeEmitente, Q_Entidade, Q_Tipo_Entidade, "3416")) {
        NumEdit1->setValue(0);
        Q_Entidade->Close();
    }
}

void TF_RFaturamentoEntrada::SpeedButton2Click(QObject*) {
    // A number picked in the search goes through the same lookup as one typed and left.
    if (billing::documentos::pesquisaEmitente(this, NumEdit1, Q_Tipo_Entidade, "3416")) NumEdit1Exit(NumEdit1);
}

// Returns false before touching any query when the ICMS group is missing. On success it fills
// saida with the laid-out pages and points ppRelatorio at the document they came from.
bool TF_RFaturamentoEntrada::Prepara(report::Layout& saida) {
    if (!grupoIcmsConfigurado()) {
        avisoGrupoIcms();
        return false;
    }
    Q_Empresa->Close();
    Q_Empresa->ParamByName("EMPRESA")->setValue(Empresa);
    Q_Empresa->ParamByName("CODIGO_PAIS_EMPRESA")->setValue(RetornaConfiguracao("codigo_pais_empresa").toString());
    Q_Empresa->Open();
    Q_GrupoEspecieOC->Close();
    Q_GrupoEspecieOC->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(OrdemCompra);
    Q_GrupoEspecieOC->Open();
    const QString grupo = campo(Q_GrupoEspecieOC, "DESCRICAO");
    // With a group of "Bovinos" this reads "Bovinos para abate conforme Nota(s) Fiscal(is)".
    grupoNPR_ = grupo + " para abate conforme Nota(s) Fiscal(is)";
    grupoModelo2_ = grupo + " para abate";
    valor = 0;
    Q_AcertoFormaPagamento->Close();
    Q_AcertoFormaPagamento->ParamByName("ID_ACERTO")->setValue(IdAcerto);
    Q_AcertoFormaPagamento->Open();
    Q_AcertoFormaPagamento->First();
    // Held in a member because the document receives only a raw pointer, and the preview uses that
    // document after this method has returned.
    linhas_ = std::make_unique<report::DataSetPipeline>(*Q_AcertoFormaPagamento);
    report::Document* doc = &ppReportNPRelatorio;
    if (RadioGroup1->ItemIndex() == 1) {
        if (num(Q_Parametros->FieldByName("MODELO_NPR")->Value()) != 0) {
            Q_Recibo->Close();
            // The cursor is on the first payment line, so the title comes from that line. With no
            // lines, 0 is bound instead of reading a field from an empty result.
            Q_Recibo->ParamByName("SEQUENCIAL_TITULO_PAGAR")
                ->setValue(Q_AcertoFormaPagamento->IsEmpty()
                               ? QVariant(0)
                               : Q_AcertoFormaPagamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
            Q_Recibo->Open();
            recibo_ = std::make_unique<report::DataSetPipeline>(*Q_Recibo);
            doc = &ppReportNPRModelo2;
            doc->setPipeline(recibo_.get());
            // The limit is set on each call because the document is reused: two pages with the
            // contract box ticked, one without.
            doc->pageLimit = cbContrato->isChecked() ? 2 : 1;
        } else {
            doc = &ppReportNPRRelatorio;
        }
    } else if (RadioGroup1->ItemIndex() == 2) {
        doc = &ppReportReciboRelatorio;
    }
    // ppReportNPRModelo2 already reads from recibo_, which this would otherwise replace with the
    // payment lines.
    if (doc != &ppReportNPRModelo2) doc->setPipeline(linhas_.get());
    ppRelatorio = doc;
    saida = doc->layOut();
    return true;
}

void TF_RFaturamentoEntrada::B_ImprimeClick(QObject* Sender) {
    // Tested before the printer dialog so the user does not choose a printer for a job that
    // Prepara would refuse.
    if (!grupoIcmsConfigurado()) {
        avisoGrupoIcms();
        return;
    }
    const bool impressora = Sender != B_Visualiza;
    if (impressora) {
        // The printer first: cancelling prints nothing.
        PrintDialog1->Printer = &Printer;
        if (!PrintDialog1->Execute()) return;
    }
    report::Layout paginas;
    if (!Prepara(paginas)) return;
    if (impressora) {
        report::print(paginas, Printer);
        return;
    }
    // Printing uses the pages just laid out, whereas the preview takes the document itself, which
    // Prepara has set in ppRelatorio.
    Preview(Sender, *ppRelatorio);
}
