/*
 * Prints the promissory notes of one settlement, one band per payment line with two copies of the
 * note on it. The constructor sets up the queries and builds the layout once; Prepara then loads
 * the company and the payment lines for the current Empresa and IdAcerto before each preview or
 * print. Just before a band prints, its texts are composed from the current payment row, the
 * company's city and the issuer. The issuer lives in Q_Entidade, which is open only after a code
 * has passed the employee check, so a closed query means blank issuer lines.
 */
#include "billing/real_settlement/r_faturamento_entrada_situacao.h"

#include "billing/list/componentes.h"
#include "billing/real_settlement/dia_extenso.h"
#include "framework/routines/extenso.h"
#include "packages/karvo/extenso.h"

#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <ui/controls.h>
#include <ui/services.h>

TF_RFaturamentoEntradaSituacao* F_RFaturamentoEntradaSituacao = nullptr;

namespace {

// Null reads as 0, so a missing setting and a code of 0 both mean that no issuer was given.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The issuer must be an employee (entity type 7).
bool funcionario(hostdb::Session& s, const QVariant& codigo) {
    // Counting lets an entity with several relationships pass as long as at least one is of type
    // 7.
    return num(s.scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R,\n"
                        "       KARVO_VEN.TIPO_ENTIDADE T\n"
                        " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                        "   AND T.CODIGO_TIPO_ENTIDADE = 7 AND E.CODIGO_ENTIDADE = :C",
                        {{"C", codigo}})) > 0;
}

}  // namespace

TF_RFaturamentoEntradaSituacao::TF_RFaturamentoEntradaSituacao(QWidget* owner) : TCF_RFaturamentoEntrada(owner) {
    setObjectName("F_RFaturamentoEntradaSituacao");
    // Only lines with SITUACAO_PAGAMENTO 'R' are read, and the inner joins drop a line whose order
    // has no owner entity. The quoted aliases are read by name when the band prints, so renaming
    // one means changing it there too. The address joins street and number: "Rua A" with 120 gives
    // "Rua A, 120", while a null number adds no comma.
    Q_AcertoFormaPagamento = billing::consulta(
        this, "Q_AcertoFormaPagamento",
        "SELECT /*3424*/ A.ID_ORDEM_COMPRA_GADO, P.ID_ACERTO_FORMA_PAGAMENTO, P.ID_ACERTO, P.DATA,\n"
        "       TO_CHAR(P.DATA, 'DD') || ' de ' || TO_CHAR(P.DATA, 'MONTH') || ' de ' || TO_CHAR(P.DATA, 'YYYY') \"Vencimento\",\n"
        "       TO_CHAR(P.DATA, 'MONTH') || ' de ' || TO_CHAR(P.DATA, 'YYYY') \"Mes Ano Vencimento\",\n"
        "       TO_CHAR(P.DATA, 'DD') \"Dia\", P.VALOR,\n"
        "       P.SEQUENCIAL_TITULO_PAGAR, E.NOME, E.UF, E.CIDADE,\n"
        "       E.ENDERECO || DECODE(E.NUMERO, NULL, '', ', ' || E.NUMERO) ENDERECO, E.CPF_CNPJ,\n"
        "       A.SEQUENCIAL_NOTA_ENTRADA, A.VALOR_LIQUIDO,\n"
        "       TO_CHAR(SYSDATE, 'DD') || ' de ' || TO_CHAR(SYSDATE, 'MONTH') || ' de ' || TO_CHAR(SYSDATE, 'YYYY') \"Emissão\",\n"
        "       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C, KARVO_PEC.LOTE_ABATE L\n"
        "         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) CABECAS\n"
        "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E\n"
        " WHERE A.ID_ACERTO = P.ID_ACERTO AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "   AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO AND P.SITUACAO_PAGAMENTO = 'R' AND P.ID_ACERTO = :ID_ACERTO\n"
        " ORDER BY P.ID_ACERTO_FORMA_PAGAMENTO");
    // The display format is set again on each opening, once the fields are there to receive it.
    Q_AcertoFormaPagamento->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) f->setDisplayFormat("#,0.00;-#,0.00");
    };
    Q_Empresa = billing::consulta(this, "Q_Empresa",
                                  "SELECT /*3424*/ CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, CGC, INSCRICAO_ESTADUAL\n"
                                  "  FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    // Q_Entidade doubles as the record of the chosen issuer: NumEdit1Exit leaves it closed
    // whenever the code is 0 or refused.
    Q_Entidade = billing::consulta(this, "Q_Entidade",
                                   "SELECT /*3424*/ ID_ENTIDADE, NOME, CPF_CNPJ,\n"
                                   "       ENDERECO || DECODE(NUMERO, NULL, '', ', ' || NUMERO) ENDERECO\n"
                                   "  FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO");
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton2Click(s);
    };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    // Both buttons share one handler, which tells them apart by the sender.
    B_Visualiza->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    // The notes are previewed and printed only.
    B_Exportar->hide();
    B_Envia->hide();
    montaRelatorio();
    // The base class gets a pointer to this form's own report member, so the form keeps ownership.
    ppRelatorio = &ppReportNPRelatorioSituacao;
}

TF_RFaturamentoEntradaSituacao::~TF_RFaturamentoEntradaSituacao() = default;

QString TF_RFaturamentoEntradaSituacao::DiaExtenso(int Dia) { return billing::real::DiaExtenso(Dia); }

void TF_RFaturamentoEntradaSituacao::FormShow(QObject* Sender) {
    TCF_RFaturamentoEntrada::FormShow(Sender);
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setEnabled(false);
    // The configured issuer signs when it is an employee; otherwise the user picks one.
    const QVariant padrao = RetornaConfiguracao("EMITENTE_DEFAULT");
    // The zero test comes first, so no query is run when no default is configured.
    const bool valido = num(padrao) != 0 && funcionario(Q_AcertoFormaPagamento->session(), padrao);
    // Visibility is settled before NumEdit1Exit runs below, because that method moves the focus
    // only to a visible field.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Emitente, NumEdit1, SpeedButton2, Label_NomeEmitente})
        w->setVisible(!valido);
    // A default that is not an employee is still entered. With 57 configured but not an employee,
    // the issuer fields show, 57 is filled in and the exit check reports it; with 0 they show
    // empty and no message appears.
    if (num(padrao) != 0) {
        NumEdit1->setValue(num(padrao));
        NumEdit1Exit(NumEdit1);
    }
}

// Checks the typed code and loads the issuer. The query is closed and the name cleared before any
// test, so a refused or zero code cannot leave the previous issuer on the notes.
void TF_RFaturamentoEntradaSituacao::NumEdit1Exit(QObject*) {
    const double codigo = num(NumEdit1->Value());
    Q_Entidade->Close();
    Label_NomeEmitente->setCaption(QString());
    if (codigo == 0) return;
    if (!funcionario(Q_AcertoFormaPagamento->session(), codigo)) {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um funcionário válido! "), mtInformation, mbOK);
        // FormShow hides this field when the configured issuer is valid, and a hidden control
        // cannot take the focus.
        if (NumEdit1->isVisible()) NumEdit1->setFocus();
        return;
    }
    Q_Entidade->ParamByName("CODIGO")->setValue(codigo);
    Q_Entidade->Open();
    Label_NomeEmitente->setCaption(
        BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QString(), codigo).toString());
}

// The search lists the same entity type that funcionario checks. A null result leaves the current
// issuer as it is.
void TF_RFaturamentoEntradaSituacao::SpeedButton2Click(QObject*) {
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        "SELECT /*3424*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
        "  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_VEN.TIPO_ENTIDADE T\n"
        " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 7",
        1, 2, 3);
    if (codigo.isNull()) return;
    NumEdit1->setValue(codigo);
    // Setting the value does not leave the field, so the exit handler is called directly to load
    // the issuer.
    NumEdit1Exit(NumEdit1);
}

// Builds the fixed layout of the band. Labels created with empty text are placeholders that
// preencheVias fills; number and amount are data fields and come straight from the pipeline.
void TF_RFaturamentoEntradaSituacao::montaRelatorio() {
    report::Document& r = ppReportNPRelatorioSituacao;
    r.title = QString::fromUtf8("Nota Promissória");
    r.defaultFont = QFont("DejaVu Sans", 9);
    report::Band& d = r.detail();
    d.name = "ppDetailBand3";
    // The height holds two copies of 135 each, so a change to the step below must be matched here.
    d.height = 270;
    for (int via = 1; via <= 2; ++via) {
        // Copy 1 starts at 0 and copy 2 at 135. Each frame is 125 high, so the first ends at 125
        // and the second at 260, leaving a gap of 10.
        const double y = (via - 1) * 135;
        // The copy number ends every element name, as in "ppMemoTexto2", and preencheVias rebuilds
        // the same names to find them.
        const QString n = QString::number(via);
        d.addShape("ppShape" + n, QRectF(0, y, 190, 125));
        d.addLabel("ppLabelVia" + n, QRectF(4, y + 3, 30, 5),
                   via == 1 ? QString::fromUtf8("1ª Via") : QString::fromUtf8("2ª Via"));
        d.addLabel("ppLabelCopia" + n, QRectF(36, y + 3, 30, 5), via == 2 ? QString::fromUtf8("Cópia") : QString());
        d.addLabel("ppLabelNumero" + n, QRectF(4, y + 10, 20, 5), QString::fromUtf8("Número"));
        d.addField("ppDBTextNumero" + n, QRectF(24, y + 10, 30, 5), "ID_ACERTO_FORMA_PAGAMENTO");
        report::Element& titulo = d.addLabel("ppLabelTitulo" + n, QRectF(60, y + 9, 80, 7),
                                             QString::fromUtf8("Nota Promissória "));
        titulo.font.setPointSize(13);
        titulo.font.setBold(true);
        d.addLabel("ppLabelNaoNegociavel" + n, QRectF(140, y + 3, 46, 5), {});
        d.addLabel("ppLabelVencimento" + n, QRectF(4, y + 18, 24, 5), "Vencimento");
        d.addLabel("ppTextVencimento" + n, QRectF(28, y + 18, 70, 5), {});
        d.addLabel("ppLabelRS" + n, QRectF(130, y + 18, 10, 5), "R$");
        report::Element& valor = d.addField("ppDBTextValor" + n, QRectF(140, y + 18, 46, 5), "VALOR", "#,0.00;-#,0.00");
        valor.alignment = Qt::AlignRight | Qt::AlignTop;
        report::Element& texto = d.addMemo("ppMemoTexto" + n, QRectF(4, y + 28, 182, 40));
        // The sentence is composed at print time and its length varies with the name and the
        // amount in words, hence a wrapping memo instead of a label.
        texto.wordWrap = true;
        d.addLabel("ppLabelPagavel" + n, QRectF(4, y + 72, 120, 5), {});
        d.addLabel("ppLabelEmitente" + n, QRectF(4, y + 82, 182, 5), {});
        d.addLabel("ppLabelCpf" + n, QRectF(4, y + 89, 182, 5), {});
        d.addLabel("ppLabelEndereco" + n, QRectF(4, y + 96, 182, 5), {});
        d.addLabel("ppLabelEmissao" + n, QRectF(4, y + 108, 120, 5), {});
        d.addLine("ppLineAssinatura" + n, QRectF(110, y + 116, 76, 1));
    }
    // The texts depend on the current payment row, so they are filled before the band prints and
    // not while the layout is built.
    d.beforePrint = [this](report::Band& b) { ppDetailBand3BeforePrint(b); };
}

void TF_RFaturamentoEntradaSituacao::ppDetailBand3BeforePrint(report::Band& b) {
    // Dates are written as the database writes them ('MONTH'), as in the other promissory notes.
    TQuery* q = Q_AcertoFormaPagamento;
    // "Dia" arrives as two digits, so "05" becomes 5 before it is put into words; month and year
    // follow from "Mes Ano Vencimento". A null date gives an empty phrase.
    const QString dia = q->FieldByName("DATA")->IsNull()
                            ? QString()
                            : DiaExtenso(q->FieldByName("Dia")->AsInteger()) + " dia(s) do mes de " +
                                  q->FieldByName("Mes Ano Vencimento")->AsString();
    preencheVias(b, q->FieldByName("Vencimento")->AsString(), dia,
                 "Tarrimbo, " + q->FieldByName(QString::fromUtf8("Emissão"))->AsString());
}

// Writes the same texts into both copies. The dates come in ready-made from the caller; the rest
// is read from the current payment row, the company and the issuer.
void TF_RFaturamentoEntradaSituacao::preencheVias(report::Band& b, const QString& vencimento, const QString& dia,
                                                  const QString& emissao) {
    TQuery* q = Q_AcertoFormaPagamento;
    TExtenso extenso;
    // The amount in words goes in upper case between brackets; a null amount is written as zero.
    const QString valor = "(" + extenso.Extenso(num(q->FieldByName("VALOR")->Value())).toUpper() + ")";
    const QString cidade = Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CIDADE")->AsString()
                                                                        : QString();
    // Fields are read only while the issuer query is open on a row; otherwise each issuer line
    // keeps just its caption.
    auto emitente = [&](const char* c) {
        return Q_Entidade->Active() && !Q_Entidade->IsEmpty() ? Q_Entidade->FieldByName(c)->AsString() : QString();
    };
    for (int via = 1; via <= 2; ++via) {
        const QString n = QString::number(via);
        auto set = [&](const QString& nome, const QString& texto) {
            // A name that is not in the layout is skipped silently, so an element renamed in
            // montaRelatorio would simply stay blank.
            if (report::Element* e = b.document().find(nome + n)) e->text = texto;
        };
        set("ppLabelNaoNegociavel", QString::fromUtf8("Não Negociável"));
        set("ppTextVencimento", vencimento);
        set("ppMemoTexto", "Aos " + dia + " pagarei por esta única via de NOTA PROMISSÓRIA a " +
                               q->FieldByName("NOME")->AsString() + QString::fromUtf8(" CNPJ/CPF Nº ") +
                               q->FieldByName("CPF_CNPJ")->AsString() +
                               QString::fromUtf8(" ou à sua ordem, a quantia de ") + valor +
                               QString::fromUtf8(" em moeda corrente deste País."));
        set("ppLabelPagavel", QString::fromUtf8("Pagável em ") + cidade);
        set("ppLabelEmitente", "Emitente: " + emitente("NOME"));
        set("ppLabelCpf", "CPF/CNPJ: " + emitente("CPF_CNPJ"));
        set("ppLabelEndereco", QString::fromUtf8("Endereço: ") + emitente("ENDERECO"));
        set("ppLabelEmissao", emissao);
    }
}

// Empresa and IdAcerto must be set before this runs. Both queries are closed and reopened, so
// every output shows the data as it is now.
void TF_RFaturamentoEntradaSituacao::Prepara() {
    Q_Empresa->Close();
    Q_Empresa->ParamByName("EMPRESA")->setValue(Empresa);
    Q_Empresa->Open();
    Q_AcertoFormaPagamento->Close();
    Q_AcertoFormaPagamento->ParamByName("ID_ACERTO")->setValue(IdAcerto);
    Q_AcertoFormaPagamento->Open();
    Q_AcertoFormaPagamento->First();
    // Replacing pipe_ destroys the previous pipeline while the report may still point to it, so
    // setPipeline has to follow at once. The report gets only a raw pointer; pipe_ keeps the
    // ownership and must last as long as the report is in use.
    pipe_ = std::make_unique<report::DataSetPipeline>(*Q_AcertoFormaPagamento);
    ppReportNPRelatorioSituacao.setPipeline(pipe_.get());
}

// Any sender other than B_Imprime gets the preview. Both paths call Prepara first, because without
// it the report has no pipeline.
void TF_RFaturamentoEntradaSituacao::B_ImprimeClick(QObject* Sender) {
    if (Sender == B_Imprime) {
        Prepara();
        report::PrintOptions opcoes;
        opcoes.dialog = true;
        report::print(ppReportNPRelatorioSituacao.layOut(), Printer, opcoes);
        return;
    }
    Prepara();
    Preview(Sender, ppReportNPRelatorioSituacao);
}
