/*
 * Prints promissory notes for the due date selected in the note editor. A button handler first
 * checks that a title row exists, then has Dados collect the company and title values into a
 * DadosPromissoria. The handler adds what its own kind of note needs: the chosen issuer for the
 * service note, or the quantity and purchase text for the rural one. A Monta function then lays
 * the record out on a report document without touching the database, and the document goes to the
 * preview. The helpers at the top draw the parts that both layouts share.
 */
#include "entry_notes/promissory/promissorias_nota.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/promissory/nota_entrada_detalhe_compra_referente.h"

#include "framework/data_module/data_module_library.h"
#include "framework/reports/preview.h"
#include "framework/routines/extenso.h"
#include "packages/karvo/extenso.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QLocale>
#include <QRadioButton>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Height of a copy's frame and distance from one copy to the next. The second copy starts at 142,
// four units below the end of the first at 138, and two steps make the band 284 high. A taller
// frame must stay below kPasso or the copies overlap.
constexpr double kAltura = 138, kPasso = 142;

// Brazilian format with two decimals whatever the system locale: 1234.5 gives "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Returns the element just added so that callers can go on to set its alignment or font size in
// the same statement.
report::Element& texto(report::Band& b, const QString& nome, const QRectF& r, const QString& t, bool negrito = false) {
    report::Element& e = b.addLabel(nome, r, t);
    e.font.setBold(negrito);
    return e;
}

// A wrapping memo rather than a one-line label, used for the amount in words, whose length varies
// with the value.
report::Element& paragrafo(report::Band& b, const QString& nome, const QRectF& r, const QString& t) {
    report::Element& e = b.addMemo(nome, r, t);
    e.wordWrap = true;
    return e;
}

// Both copies share one detail band, so its height is two steps, 284. With margins of 6.35 on both
// sides, an A4 sheet of 297 mm leaves 284.3, so there is almost no room to grow before the band no
// longer fits one page.
void pagina(report::Document& r, const QString& titulo, const QString& banda) {
    r.title = titulo;
    r.defaultFont = QFont("DejaVu Sans", 9);
    r.page.leftMargin = r.page.topMargin = r.page.rightMargin = r.page.bottomMargin = 6.35;
    r.detail().name = banda;
    r.detail().height = 2 * kPasso;
}

// The frame of a copy with its number: "1º Via", or "2º Via" and "Cópia".
void moldura(report::Band& b, int via, double y) {
    // The copy number ends the element names, which keeps the names of the two copies apart within
    // the same band.
    const QString s = QString::number(via);
    b.addShape("ppShapeVia" + s, QRectF(0, y, 197, kAltura));
    texto(b, "ppLabelVia" + s, QRectF(3, y + 2, 24, 5), QString::fromUtf8(via == 1 ? "1º Via" : "2º Via"), true);
    if (via == 2) texto(b, "ppLabelCopia" + s, QRectF(3, y + 7, 24, 5), QString::fromUtf8("Cópia"));
}

// "Vencimento" with the date and "R$" with the amount, on one line.
void vencimento(report::Band& b, const QString& s, double y, const DadosPromissoria& d) {
    texto(b, "ppLabelVencimento" + s, QRectF(3, y, 22, 5), "Vencimento");
    texto(b, "ppTextVencimento" + s, QRectF(26, y, 90, 5), d.vencimento, true);
    texto(b, "ppLabelRS" + s, QRectF(140, y, 10, 5), "R$").alignment = Qt::AlignRight | Qt::AlignTop;
    report::Element& v = texto(b, "ppTextValor" + s, QRectF(151, y, 42, 5), dinheiro(d.valor), true);
    v.alignment = Qt::AlignRight | Qt::AlignTop;
}

// Prints the company's city and the issue date, in the form "city, date".
void local(report::Band& b, const QString& s, double y, const DadosPromissoria& d) {
    texto(b, "ppTextLocal" + s, QRectF(3, y, 110, 5), d.cidade + ", " + d.emissao);
}

}  // namespace

QString TextoDiaVencimento(const DadosPromissoria& d) {
    return DiaExtenso(d.dia) + " dia(s) do mes de " + d.mesAnoVencimento;
}

QString ValorPorExtenso(double valor) {
    TExtenso extenso;
    return "(" + extenso.Extenso(valor).toUpper() + ")";
}

// Fills the document from the record alone, so everything, compraRef and quantidade included, must
// be set before the call. The loop draws the same content twice, and vertical positions are
// relative to y, so moving a row moves it in both copies.
void MontaPromissoriaRural(report::Document& r, const DadosPromissoria& d) {
    pagina(r, QString::fromUtf8("Nota Promissória Rural"), "ppDetailBand1");
    report::Band& b = r.detail();
    for (int via = 1; via <= 2; ++via) {
        const QString s = QString::number(via);
        // Top of the copy: 0 for the first, 142 for the second.
        const double y = (via - 1) * kPasso;
        moldura(b, via, y);
        b.addImage("ppImageLogo" + s, QRectF(30, y + 3, 30, 20), d.logo).imageMode = report::ImageMode::KeepAspect;
        // The "Filial:" row joins two fields with two spaces. As Dados fills them, filial holds
        // street and number and endereco holds city and postal code, so the row reads as one full
        // address.
        const std::pair<const char*, QString> empresa[] = {
            {"Empresa:", d.empresa},
            {"Filial:", d.filial + "  " + d.endereco},
            {"Inscr. Est.", d.inscricao},
            {"CNPJ", d.cgc},
            {"Fone/Fax", d.fone}};
        // Five rows of 4.5 start at y + 3, and the last ends at y + 25.5, just above the title at
        // y + 27. A sixth row would run into the title.
        double linha = y + 3;
        for (const auto& [rotulo, valor] : empresa) {
            // The row label becomes part of the element name, so labels in this table must differ
            // from each other to keep the names distinct.
            texto(b, "ppLabelEmpresa" + s + rotulo, QRectF(64, linha, 22, 4.5), QString::fromUtf8(rotulo), true);
            texto(b, "ppTextEmpresa" + s + rotulo, QRectF(87, linha, 108, 4.5), valor);
            linha += 4.5;
        }
        report::Element& t =
            texto(b, "ppLabelTitulo" + s, QRectF(40, y + 27, 117, 8), QString::fromUtf8("   Nota Promissória Rural "), true);
        t.font.setPointSize(13);
        t.alignment = Qt::AlignHCenter | Qt::AlignTop;
        vencimento(b, s, y + 37, d);
        texto(b, "ppLabelAos" + s, QRectF(3, y + 45, 9, 5), "Aos");
        texto(b, "ppTextDia" + s, QRectF(12, y + 45, 120, 5), TextoDiaVencimento(d), true);
        texto(b, "ppLabelPorEsta" + s, QRectF(132, y + 45, 14, 5), "por esta");
        texto(b, "ppLabelNPR" + s, QRectF(146, y + 45, 50, 5), QString::fromUtf8("NOTA PROMISSÓRIA RURAL,"), true);
        texto(b, "ppLabelPagaremos" + s, QRectF(3, y + 51, 24, 5), QString::fromUtf8("pagaremos à "));
        texto(b, "ppTextFornecedor" + s, QRectF(27, y + 51, 100, 5), d.fornecedor, true);
        texto(b, "ppLabelCnpj" + s, QRectF(127, y + 51, 25, 5), QString::fromUtf8("CNPJ/CPF Nº "));
        texto(b, "ppTextCnpj" + s, QRectF(152, y + 51, 43, 5), d.documentoFornecedor);
        texto(b, "ppLabelPraca" + s, QRectF(3, y + 57, 50, 5), QString::fromUtf8("ou à sua ordem na praça de "));
        texto(b, "ppTextPraca" + s, QRectF(53, y + 57, 80, 5), d.cidadeUf + ", ");
        texto(b, "ppLabelQuantia" + s, QRectF(3, y + 63, 28, 5), "- a quantia de ");
        // The memo is 10 high, from y + 63 to y + 73, and the next row starts at y + 74. A larger
        // font or box here needs the rows below moved down.
        paragrafo(b, "ppMemoExtenso" + s, QRectF(31, y + 63, 164, 10), ValorPorExtenso(d.valor)).font.setBold(true);
        texto(b, "ppLabelCompra" + s, QRectF(3, y + 74, 70, 5), "pelo valor da compra que lhe fizemos de");
        texto(b, "ppTextQuantidade" + s, QRectF(73, y + 74, 30, 5), d.quantidade, true);
        texto(b, "ppTextCompraRef" + s, QRectF(103, y + 74, 92, 5), "de " + d.compraRef + " conforme Nota(s) Fiscal(is)");
        texto(b, "ppLabelFatura" + s, QRectF(3, y + 80, 26, 5), QString::fromUtf8("Fatura Nº (s)"));
        texto(b, "ppTextFatura" + s, QRectF(29, y + 80, 60, 5), d.notaEntrada, true);
        const char* const clausula[] = {"Não tendo sido descontada ou colocada em", "cobrança em Banco, esta N.P.R. será liquidada",
                                        "em escritório na praça de sua emissão."};
        // Three lines at y + 92, y + 96.5 and y + 101; the last ends at y + 105.5, clear of the
        // place and date at y + 110.
        for (int i = 0; i < 3; ++i)
            texto(b, "ppLabelClausula" + s + QString::number(i), QRectF(3, y + 92 + i * 4.5, 90, 4.5),
                  QString::fromUtf8(clausula[i]));
        local(b, s, y + 110, d);
        // The signature line is followed by the company's name, because the company is the one
        // that promises payment in the rural note.
        b.addLine("ppLineAssinatura" + s, QRectF(110, y + 124, 84, 1));
        texto(b, "ppTextAssinatura" + s, QRectF(110, y + 125, 84, 5), d.empresa).alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
}

// Unlike the rural note, this one is signed by the chosen entity, so the emitente fields must be
// filled before the call. Of the company's data only the city is printed, as the place of payment
// and of issue; the logo, quantity and purchase text are not used.
void MontaPromissoriaServico(report::Document& r, const DadosPromissoria& d) {
    pagina(r, QString::fromUtf8("Nota Promissória"), "ppDetailBand2");
    report::Band& b = r.detail();
    for (int via = 1; via <= 2; ++via) {
        const QString s = QString::number(via);
        const double y = (via - 1) * kPasso;
        moldura(b, via, y);
        report::Element& t =
            texto(b, "ppLabelTitulo" + s, QRectF(40, y + 4, 100, 8), QString::fromUtf8("Nota Promissória "), true);
        t.font.setPointSize(13);
        t.alignment = Qt::AlignHCenter | Qt::AlignTop;
        b.addShape("ppShapeNumero" + s, QRectF(150, y + 4, 44, 11));
        texto(b, "ppLabelNumero" + s, QRectF(152, y + 4.5, 40, 4), QString::fromUtf8("Número"));
        // The number box carries this fixed text instead of a number taken from the record.
        texto(b, "ppTextNumero" + s, QRectF(152, y + 9, 40, 5), QString::fromUtf8("Não Negociável"), true);
        vencimento(b, s, y + 20, d);
        texto(b, "ppLabelAos" + s, QRectF(3, y + 30, 9, 5), "Aos");
        texto(b, "ppTextDia" + s, QRectF(12, y + 30, 120, 5), TextoDiaVencimento(d), true);
        texto(b, "ppLabelPagarei" + s, QRectF(3, y + 36, 48, 5), QString::fromUtf8("pagarei por esta única via de"));
        texto(b, "ppLabelNP" + s, QRectF(51, y + 36, 36, 5), QString::fromUtf8("NOTA PROMISSÓRIA"), true);
        texto(b, "ppLabelA" + s, QRectF(87, y + 36, 4, 5), "a");
        texto(b, "ppTextFornecedor" + s, QRectF(91, y + 36, 104, 5), d.fornecedor, true);
        texto(b, "ppLabelCnpj" + s, QRectF(3, y + 42, 24, 5), QString::fromUtf8("CNPJ/CPF Nº"));
        texto(b, "ppTextCnpj" + s, QRectF(27, y + 42, 45, 5), d.documentoFornecedor);
        texto(b, "ppLabelOrdem" + s, QRectF(72, y + 42, 55, 5), QString::fromUtf8("ou à sua ordem, a quantia de"));
        paragrafo(b, "ppMemoExtenso" + s, QRectF(3, y + 48, 192, 10), ValorPorExtenso(d.valor)).font.setBold(true);
        texto(b, "ppLabelMoeda" + s, QRectF(3, y + 59, 80, 5), QString::fromUtf8("em moeda corrente deste País."));
        texto(b, "ppLabelPagavel" + s, QRectF(3, y + 67, 22, 5), QString::fromUtf8("Pagável em"));
        texto(b, "ppTextPagavel" + s, QRectF(25, y + 67, 100, 5), d.cidade, true);
        const std::pair<const char*, QString> emitente[] = {
            {"Emitente", d.emitente}, {"CPF/CNPJ", d.documentoEmitente}, {"Endereço", d.enderecoEmitente}};
        // Three rows, 6 apart, at y + 80, y + 86 and y + 92; the last ends at y + 97, above the
        // place and date at y + 104.
        double linha = y + 80;
        for (const auto& [rotulo, valor] : emitente) {
            texto(b, "ppLabelEmitente" + s + rotulo, QRectF(3, linha, 20, 5), QString::fromUtf8(rotulo), true);
            texto(b, "ppTextEmitente" + s + rotulo, QRectF(23, linha, 100, 5), valor);
            linha += 6;
        }
        local(b, s, y + 104, d);
        b.addLine("ppLineAssinatura" + s, QRectF(110, y + 124, 84, 1));
        texto(b, "ppTextAssinatura" + s, QRectF(110, y + 125, 84, 5), d.emitente).alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
}

// Passing the editor as parent makes it own this object, so editor_ needs no release here. The
// captions and click handlers of the two buttons are set here.
TPromissoriasNota::TPromissoriasNota(TF_NotaEntradaDetalhe* editor) : QObject(editor), editor_(editor) {
    editor->SpeedButton24->setCaption(QString::fromUtf8("Impressão Nota Promissória"));
    editor->SpeedButton25->setCaption(QString::fromUtf8("Impressão Nota Promissória Rural"));
    editor->SpeedButton24->OnClick = [this](QObject* s) { SpeedButton24Click(s); };
    editor->SpeedButton25->OnClick = [this](QObject* s) { SpeedButton25Click(s); };
}

// Reads the current row of Q_Titulo_Pagar, so that query must be open and placed on the wanted due
// date; both handlers check this first. The issuer, quantity and compraRef stay empty for the
// callers to fill.
DadosPromissoria TPromissoriasNota::Dados() {
    hostdb::Session& s = sessao();
    DadosPromissoria d;
    TDataSet* nota = editor_->MainTable;
    {
        auto q = s.prepare("SELECT RAZAO_SOCIAL, ENDERECO || ' ' || NUMERO, CIDADE || '-' || CEP, "
                           "CIDADE || ' - ' || UF, CIDADE, FONE, CGC, INSCRICAO_ESTADUAL "
                           "FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E");
        // The company comes from the entry note itself, so the printed data follows the note being
        // edited.
        q->bind("E", nota->FieldByName("CODIGO_EMPRESA")->Value());
        q->execute();
        // When the company has no row, its eight texts stay empty and the rest of the record is
        // still filled.
        if (q->next()) {
            // The targets are matched to the SELECT list by position, so a column added or moved
            // there must be added or moved here, along with the loop limit of 8. The second and
            // third columns, street with number and city with postal code, go to filial and
            // endereco.
            QString* campos[] = {&d.empresa, &d.filial, &d.endereco, &d.cidadeUf, &d.cidade, &d.fone, &d.cgc, &d.inscricao};
            for (int i = 0; i < 8; ++i) *campos[i] = q->value(i).toString().trimmed();
        }
    }
    if (!logoLido_) {
        // Marked before the attempt, so a failed load is not repeated at the next print. A logo
        // changed later is picked up only by a new object, since the image is kept for this
        // object's lifetime.
        logoLido_ = true;
        try {
            logo_ = LogotipoEmpresa();
        } catch (const std::exception&) {
            // A logo that cannot be read must not stop the printing: the note goes on with a null
            // image.
            logo_ = QImage();
        }
    }
    d.logo = logo_;
    TQuery* t = editor_->Q_Titulo_Pagar;
    d.valor = t->FieldByName("VALOR")->AsFloat();
    // The day arrives as text; a text that is not a whole number gives 0.
    d.dia = t->FieldByName("Dia")->AsString().toInt();
    d.vencimento = t->FieldByName("Vencimento NP")->AsString();
    d.emissao = t->FieldByName(QString::fromUtf8("Emissão NP"))->AsString();
    d.mesAnoVencimento = t->FieldByName("Mes Ano Vencimento")->AsString();
    d.fornecedor = t->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString();
    d.documentoFornecedor = t->FieldByName("CGC_FORNECEDOR")->AsString();
    d.notaEntrada = t->FieldByName("NOTA_ENTRADA")->AsString();
    return d;
}

void TPromissoriasNota::SpeedButton24Click(QObject*) {
    TQuery* t = editor_->Q_Titulo_Pagar;
    // Without an open query holding a due date there is nothing to print, and Dados would have no
    // row to read.
    if (!t->Active() || t->IsEmpty()) return;
    hostdb::Session& s = sessao();
    // The type is found by its code 7, and the relationship table is then filtered by the internal
    // id that this returns.
    const QVariant tipo =
        s.scalar("SELECT ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 7");
    // DISTINCT keeps an entity with several relationships of this type from being listed more than
    // once. The id goes into the text as a whole number, so 12.0 becomes 12.
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                            "FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R "
                            "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = %1")
                            .arg(qlonglong(tipo.toDouble()));
    const QVariant codigo = fw::pesquisaGlobal5(editor_, sql, 1, 2, 3);
    // A null code means that no entity was chosen, so nothing is read or printed.
    if (codigo.isNull()) return;
    DadosPromissoria d = Dados();
    auto q = s.prepare("SELECT ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO || ' ' || NUMERO FROM KARVO_VEN.ENTIDADE "
                       "WHERE CODIGO_ENTIDADE = :C");
    q->bind("C", codigo);
    q->execute();
    // Column 0, the id, is not read; the values used start at index 1. If the code finds no row,
    // the issuer fields stay empty.
    if (q->next()) {
        d.emitente = q->value(1).toString();
        d.documentoEmitente = q->value(2).toString();
        d.enderecoEmitente = q->value(3).toString().trimmed();
    }
    // Releases the statement before the preview is shown.
    q.reset();
    report::Document documento;
    MontaPromissoriaServico(documento, d);
    PreviewRelatorio(documento);
}

void TPromissoriasNota::SpeedButton25Click(QObject*) {
    TQuery* t = editor_->Q_Titulo_Pagar;
    if (!t->Active() || t->IsEmpty()) return;
    // The text lives in the editor and survives between prints. Clearing it first keeps the
    // previous purchase text off this note when the dialog stores nothing.
    editor_->compra_ref.clear();
    hostdb::Session& s = sessao();
    const QVariant nota = editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    DadosPromissoria d = Dados();
    // Description items give their total quantity and unit; a cattle note its heads.
    TQuery* itens = editor_->Q_ItemNota;
    // Closing and reopening runs the query again for this note. The parameter is looked up first,
    // so a query text without it is opened as it stands.
    itens->Close();
    if (TParam* p = itens->Params().FindParam("SEQUENCIAL_NOTA_ENTRADA")) p->setValue(nota);
    itens->Open();
    if (!itens->IsEmpty()) {
        // Only the row on which the query opens is read, giving for example "120 KG" from a total
        // of 120 and the unit KG.
        d.quantidade = itens->FieldByName("QUANTIDADE_TOTAL")->AsString() + " " +
                       itens->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString();
    } else {
        // NVL turns the empty sum into 0, so a note without cattle items prints "0 Cabeça(s)". The
        // conversion to a whole number drops decimals: 18.0 gives "18 Cabeça(s)".
        const QVariant cabecas = s.scalar(
            "SELECT NVL(SUM(QUANTIDADE), 0) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"N", nota}});
        d.quantidade = QString::number(qlonglong(cabecas.toDouble())) + QString::fromUtf8(" Cabeça(s)");
    }
    auto* dialogo = TForm::Create<TF_NotaEntradaDetalheCompraReferente>(editor_);
    // The dialog writes straight into the editor's field, so both this pointer and the proposal
    // must be set before ShowModal.
    dialogo->compra_ref = &editor_->compra_ref;
    // When the list form does not exist, the note counts as a service note and "Lenha" is
    // proposed.
    const bool automaticas = F_NotaEntrada && F_NotaEntrada->RadioButton2->isChecked();
    dialogo->proposta = automaticas ? QStringLiteral("Bovinos para Abate") : QStringLiteral("Lenha");
    try {
        dialogo->ShowModal();
    } catch (...) {
        // The dialog is freed on the error path too, and the exception goes on to the caller.
        dialogo->Free();
        throw;
    }
    dialogo->Free();
    // Read from the editor and not from the dialog, which has already been freed.
    d.compraRef = editor_->compra_ref;
    report::Document documento;
    MontaPromissoriaRural(documento, d);
    PreviewRelatorio(documento);
}
