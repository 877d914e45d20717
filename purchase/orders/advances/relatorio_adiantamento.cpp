/*
 * Lays out the printed advance as labels in the report's title band, followed by a page footer.
 * The text comes from the order's dataset, the advance's dataset and two controls of the dialog.
 * One vertical position is shared by the small helpers, so the sequence of calls is the layout,
 * and the band's height is fixed last from where that position ended.
 */
#include "purchase/orders/advances/relatorio_adiantamento.h"

#include "purchase/orders/advances/ordem_compra_adiantamento.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace purchase {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A column the dataset lacks prints as empty text instead of raising an error. DisplayText gives
// the value as the field formats it for the screen, not the raw value.
QString texto(TQuery* q, const char* campo) {
    TField* f = q->FindField(u8(campo));
    return f ? f->DisplayText() : QString();
}

QString par(const QString& codigo, const QString& nome) { return codigo + " - " + nome; }

}  // namespace

void relatorioAdiantamento(report::Document& doc, const TF_OrdemCompraAdiantamento& f, TQuery* ordem) {
    TQuery* a = f.MainTable;
    doc.title = u8("Adiantamento Ordem Compra Matéria-Prima");
    doc.page.leftMargin = doc.page.topMargin = doc.page.rightMargin = doc.page.bottomMargin = 6.35;
    report::Band& b = doc.titleBand();
    const double largura = doc.page.printableWidth();
    b.addImage("Logotipo", {0, 0, 40, 18}, LogotipoEmpresa()).imageMode = report::ImageMode::KeepAspect;
    auto& titulo = b.addLabel("Titulo", {45, 2, largura - 45, 8}, u8("Adiantamento Ordem Compra Matéria-Prima"));
    titulo.font.setPointSize(14);
    titulo.font.setBold(true);
    auto& numero = b.addLabel("Numero", {45, 11, largura - 45, 6},
                              u8("Adiantamento da Ordem de Compra: ") + texto(ordem, "Número Ordem Compra"));
    numero.font.setBold(true);
    double y = 24;
    int n = 0;
    // Prints at the current y without advancing it, so two calls before proxima form a two-column
    // row. With a width of 200, a value starts at 38, is 60 wide and ends at 98, leaving a gap of
    // 2 before the second column at 100. The counter keeps element names unique: L1 and L1V, then
    // L2 and L2V.
    auto linha = [&](const char* rotulo, const QString& valor, double x = 0) {
        const QString nome = QStringLiteral("L%1").arg(++n);
        b.addLabel(nome, {x, y, 38, 5}, u8(rotulo)).font.setBold(true);
        b.addLabel(nome + "V", {x + 38, y, largura / 2 - 40, 5}, valor);
    };
    auto proxima = [&] { y += 6; };
    linha("Assessor Pecuário:", par(texto(ordem, "Código Assessor"), texto(ordem, "Assessor Pecuário")));
    proxima();
    linha("Pecuarista:", par(texto(ordem, "Código Pecuarista"), texto(ordem, "Pecuarista")));
    proxima();
    linha("Propriedade:", par(texto(ordem, "ID_PROPRIEDADE_RURAL"), texto(ordem, "Propriedade Rural")));
    proxima();
    linha("Data Pagamentoto:", texto(a, "Data Pagamento"));
    linha("Tipo:", texto(a, "Tipo"), largura / 2);
    proxima();
    linha("Valor:", texto(a, "Valor"));
    // Taken from the combo, which holds the species' name; what is printed is the current
    // selection, saved or not.
    linha("Espécie Título:", f.cbEspecieTitulo->Text(), largura / 2);
    proxima();
    linha("Conta Contábil:", par(texto(a, "CODIGO_EMPENHO"), texto(a, "DESCRICAO_EMPENHO")));
    proxima();
    linha("Local:", par(texto(a, "CODIGO_EMPRESA_LOCAL"), texto(a, "RAZAO_SOCIAL_EMPRESA")));
    y += 9;
    b.addLabel("Favorecido", {0, y, 60, 6}, u8("Favorecido")).font.setBold(true);
    b.addLine("LinhaFavorecido", {0, y + 6, largura, 0.5});
    y += 8;
    linha("Nome:", texto(a, "Favorecido"));
    proxima();
    linha("Banco:", par(texto(a, "Banco"), texto(a, "Nome Banco")));
    proxima();
    linha("Agência:", texto(a, "Agência"));
    linha("Dígito:", texto(a, "DIGITO_AGENCIA"), largura / 2);
    proxima();
    linha("Conta:", texto(a, "Conta Corrente"));
    linha("Dígito:", texto(a, "DIGITO_CONTA_CORRENTE"), largura / 2);
    proxima();
    // "2" prints as savings; "1", Null and any other value print as a current account.
    linha("Tipo:", a->FieldByName("TIPO_CONTA")->AsString() == QLatin1String("2") ? u8("Conta Poupança")
                                                                                 : u8("Conta Corrente"));
    proxima();
    // Read from the edit, so the number appears as the dialog displays it.
    linha("CNPJ/CPF:", f.DBEditCnpjCpf->Text());
    // Set after the last row, when y is final: 5 for that row's labels and 3 of space below.
    b.height = y + 8;
    report::Band& rod = doc.pageFooter();
    rod.height = 8;
    rod.addLine("LinhaRodape", {0, 0, largura, 0.5});
    rod.addLabel("Rodape", {0, 1.5, 70, 5}, u8("KARVO - Sistemas Corporativos"));
    rod.addLabel("Usuario", {72, 1.5, 40, 5}, UsuarioAtual());
    rod.addLabel("EmissaoRotulo", {112, 1.5, 18, 5}, u8("Emissão"));
    rod.addSystemField("Emissao", {130, 1.5, 40, 5}, report::SystemKind::PrintDateTime, "dd/mm/yyyy hh:nn:ss");
    rod.addSystemField("Pagina", {largura - 25, 1.5, 25, 5}, report::SystemKind::PageNumber).alignment =
        Qt::AlignRight | Qt::AlignTop;
}

}  // namespace purchase
