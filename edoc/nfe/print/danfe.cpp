/*
 * Lays out the printed DANFE of an NF-e from its XML and writes it as a PDF. layoutDanfe reads the
 * XML, hands the nodes to a Danfe object and returns the filled layout, which ExportarDanfe sends
 * to the PDF writer. The sections are drawn from top to bottom, each taking the y where it starts
 * and returning the y where the next may start, so their order fixes the sheet. The items and the
 * additional data can run on to more sheets, and each of those repeats the header. Errors in
 * reading or drawing leave as ErroDanfe.
 */
#include "edoc/nfe/print/danfe.h"

#include "edoc/prints/shared/folha_auxiliar.h"

#include <dfe/xml.h>

#include <libxml/tree.h>
#include <report/devices.h>
#include <report/page.h>

#include <QMap>

#include <cmath>

namespace edoc::nfe {

using namespace edoc::auxiliar;

namespace {

// Every section starts at x = 7 and ends at 7 + 196 = 203, so the widths given to the boxes of a
// row have to add up to 196.
constexpr double kX = 7, kW = 196;  // the printable width of the portrait sheet
constexpr double kH = 7;  // height of a field box
// The lowest y a frame reaches; on the first sheet the items stop 44 above it to leave room for
// the foot.
constexpr double kFimPagina = 291;

// Pads to nine digits and groups them by three: "1234" becomes "000001234" and then "000.001.234".
// A number longer than nine digits is not cut, since the last group takes all that remains.
QString numeroNota(const QString& n) {
    const QString d = n.rightJustified(9, u'0');
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6);
}

// An unlisted code is printed as it came, and a missing one stays empty, because the lookup falls
// back to the code itself.
QString modalidadeFrete(const QString& m) {
    static const QMap<QString, QString> textos{
        {"0", QString::fromUtf8("0-POR CONTA DO EMIT")},         {"1", QString::fromUtf8("1-POR CONTA DO DEST")},
        {"2", QString::fromUtf8("2-POR CONTA DE TERCEIROS")},    {"3", QString::fromUtf8("3-PRÓPRIO POR CONTA DO REM")},
        {"4", QString::fromUtf8("4-PRÓPRIO POR CONTA DO DEST")}, {"9", QString::fromUtf8("9-SEM TRANSPORTE")}};
    return textos.value(m, m);
}

// The code is printed before its words, as in "17 - PIX"; a code without an entry still shows its
// number.
QString formaPagamento(const QString& t) {
    static const QMap<QString, QString> textos{{"01", "Dinheiro"},
                                               {"02", "Cheque"},
                                               {"03", QString::fromUtf8("Cartão de Crédito")},
                                               {"04", QString::fromUtf8("Cartão de Débito")},
                                               {"05", QString::fromUtf8("Crédito Loja")},
                                               {"10", "Vale Alimentação"},
                                               {"11", QString::fromUtf8("Vale Refeição")},
                                               {"12", "Vale Presente"},
                                               {"13", "Vale Combustível"},
                                               {"15", QString::fromUtf8("Boleto Bancário")},
                                               {"16", QString::fromUtf8("Depósito Bancário")},
                                               {"17", "PIX"},
                                               {"18", QString::fromUtf8("Transferência bancária")},
                                               {"19", "Programa de fidelidade"},
                                               {"90", "Sem pagamento"},
                                               {"99", "Outros"}};
    return t + QStringLiteral(" - ") + textos.value(t, QString());
}

// A column of the items' table: caption, element, width, alignment.
struct Coluna {
    // Caption as UTF-8 bytes, so it has to go through QString::fromUtf8 before it is drawn.
    const char* rotulo;
    // Used only to name the printed element, as in "Item1_cProd"; the value itself is picked in
    // item(), so changing this name does not change what is read from the XML.
    const char* nome;
    double largura;
    int alinhamento;
};

// The widths add up to 196, the same as kW; widening one column means narrowing another, or the
// rules leave the frame. The order is shared with Item::colunas, which skips the description, so a
// column added or moved here needs the same change in item().
const Coluna kColunas[] = {
    {"CÓDIGO PRODUTO", "cProd", 14, Qt::AlignLeft}, {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "xProd", 51, Qt::AlignLeft},
    {"NCM/SH", "NCM", 12, Qt::AlignHCenter},        {"O/CST", "CST", 8, Qt::AlignHCenter},
    {"CFOP", "CFOP", 8, Qt::AlignHCenter},          {"UN", "uCom", 7, Qt::AlignHCenter},
    {"QUANT.", "qCom", 13, Qt::AlignRight},         {"VALOR UNIT.", "vUnCom", 14, Qt::AlignRight},
    {"VALOR TOTAL", "vProd", 14, Qt::AlignRight},   {"B.CÁLC. ICMS", "vBC", 14, Qt::AlignRight},
    {"VALOR ICMS", "vICMS", 12, Qt::AlignRight},    {"VALOR IPI", "vIPI", 11, Qt::AlignRight},
    {"ALÍQ. ICMS", "pICMS", 9, Qt::AlignRight},     {"ALÍQ. IPI", "pIPI", 9, Qt::AlignRight},
};
// Index of the description in kColunas, the one column that wraps and so sets the height of its
// row. It has to follow the description if the columns are reordered.
constexpr int kDescricao = 1;

// One item as the table prints it: the description's lines and the other
// columns' texts.
struct Item {
    // Already wrapped to the column's width, so the number of lines gives the row's height before
    // anything is drawn.
    QStringList descricao;
    QStringList colunas;  // every column but the description, in order
};

// Draws one note into the layout it is given. It keeps plain pointers into the parsed XML and does
// not free them, so the document has to stay alive until imprime() returns.
class Danfe {
public:
    // itemFonte_ is obtained from f_, which works because f_ is declared first among the members
    // and is therefore built first.
    Danfe(report::Layout& l, _xmlNode* raiz, _xmlNode* inf, const QString& chave)
        : f_(l), raiz_(raiz), inf_(inf), chave_(chave), itemFonte_(f_.fonte(5.5)) {}

    // Runs once per object. The stub ends with the dashed line at 24.5, so the header starts at
    // 27; on later sheets, which have no stub, it starts at 6.
    void imprime() {
        canhoto();
        double y = cabecalho(27);
        y = destinatario(y);
        y = fatura(y);
        y = impostos(y);
        y = transporte(y);
        // 291 - 44 = 247: the items' frame on the first sheet ends here, and adicionais() draws
        // the ISSQN and additional data boxes from the same y.
        const double fimItens = kFimPagina - 44;
        itens(y, fimItens);
        adicionais(fimItens);
        // Has to come last: the total in "FOLHA 1/3" is known only after the items and the
        // additional data have opened their sheets.
        f_.numeraFolhas(QStringLiteral("FOLHA %1/%2"), Folha::Negrito, Qt::AlignHCenter);
    }

private:
    // Reads a value by a path that may start below a direct child: "ICMSTot/vNF" leaves out the
    // group that holds ICMSTot in the NF-e.
    QString v(const QString& c) const { return em(inf_, c); }

    // The receipt stub, cut along the dashed line.
    void canhoto() {
        // The left part is 156 wide and the box with the number takes the other 40. The text box
        // (8) and the two fields under it (9) match the 17 of that box.
        const double y = 6, w = 156;
        f_.caixa(QRectF(kX, y, w, 8));
        const QString dest = em(inf_, QStringLiteral("dest/xNome"));
        // All five values go in a single arg call, which replaces the markers in one pass; with
        // chained calls a name that holds "%3" would be filled with a later value.
        const QString recebemos =
            QString::fromUtf8(
                "RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA "
                "ABAIXO. EMISSÃO: %2 VALOR TOTAL: R$ %3 DESTINATÁRIO: %4 - %5")
                .arg(v(QStringLiteral("emit/xNome")), data(v(QStringLiteral("ide/dhEmi"))),
                     numero(v(QStringLiteral("ICMSTot/vNF"))), dest,
                     endereco(primeiro(inf_, QStringLiteral("dest")), QStringLiteral("enderDest"), true));
        f_.linhas(QStringLiteral("Canhoto"), QRectF(kX + 0.8, y + 0.6, w - 1.6, 7),
                  f_.quebra(recebemos, Folha::Rotulo, w - 1.6), Folha::Rotulo);
        f_.campo(QStringLiteral("DataRecebimento"), QRectF(kX, y + 8, 40, 9), QStringLiteral("DATA DE RECEBIMENTO"),
                 {});
        f_.campo(QStringLiteral("AssinaturaRecebedor"), QRectF(kX + 40, y + 8, w - 40, 9),
                 QString::fromUtf8("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), {});
        f_.caixa(QRectF(kX + w, y, kW - w, 17));
        f_.texto(QStringLiteral("CanhotoNFe"), QRectF(kX + w, y + 1, kW - w, 5), QStringLiteral("NF-e"),
                 f_.fonte(10, true), Qt::AlignHCenter);
        f_.texto(QStringLiteral("CanhotoNumero"), QRectF(kX + w, y + 7, kW - w, 4),
                 QString::fromUtf8("Nº ") + numeroNota(v(QStringLiteral("ide/nNF"))), Folha::Negrito, Qt::AlignHCenter);
        f_.texto(QStringLiteral("CanhotoSerie"), QRectF(kX + w, y + 11.5, kW - w, 4),
                 QString::fromUtf8("SÉRIE ") + v(QStringLiteral("ide/serie")).rightJustified(3, u'0'), Folha::Negrito,
                 Qt::AlignHCenter);
        f_.tracejada(kX, kX + kW, 24.5);
    }

    // Street, number, complement (and district, town and state for the stub).
    QString endereco(_xmlNode* parte, const QString& grupo, bool completo) const {
        _xmlNode* e = primeiro(parte, grupo);
        if (!completo) return logradouro(e);
        return juntaNaoVazios(
            {logradouro(e, true),
             juntaNaoVazios({em(e, QStringLiteral("xMun")), em(e, QStringLiteral("UF"))}, QStringLiteral("/"))},
            QStringLiteral(" - "));
    }

    // The issuer, the DANFE's own box and the key, nature and protocol, and
    // the issuer's registrations: the head of every sheet.
    double cabecalho(double y) {
        const double h = 32;
        f_.caixa(QRectF(kX, y, 80, h));
        f_.texto(QStringLiteral("IdentificacaoEmitente_Rotulo"), QRectF(kX + 0.6, y + 0.3, 78, 2.2),
                 QString::fromUtf8("IDENTIFICAÇÃO DO EMITENTE"), Folha::Rotulo);
        // The name gets at most two lines, and the font comes back with the lines because the line
        // height below has to be that of the font really used.
        const auto [nomeFonte, nome] = f_.emLinhas(v(QStringLiteral("emit/xNome")), f_.fonte(9, true), 76, 2);
        double yy = y + 3.5;
        f_.linhas(QStringLiteral("Emitente"), QRectF(kX + 2, yy, 76, 10), nome, nomeFonte, Qt::AlignHCenter);
        // The address starts under the lines the name took, so a one-line name leaves it more room
        // inside the same box.
        yy += nome.size() * f_.alturaLinha(nomeFonte) + 1;
        _xmlNode* e = primeiro(inf_, QStringLiteral("enderEmit"));
        const QStringList endereco{
            logradouro(e),
            juntaNaoVazios(
                {em(e, QStringLiteral("xBairro")), QStringLiteral("CEP ") + cep(em(e, QStringLiteral("CEP")))},
                QStringLiteral(" - ")),
            juntaNaoVazios({em(e, QStringLiteral("xMun")), em(e, QStringLiteral("UF"))}, QStringLiteral(" - ")),
            em(e, QStringLiteral("fone")).isEmpty() ? QString()
                                                    : QStringLiteral("Fone: ") + fone(em(e, QStringLiteral("fone")))};
        QStringList linhas;
        // Empty lines are dropped, so a missing telephone leaves no gap; long ones wrap to the 76
        // of the box.
        for (const QString& l : endereco)
            if (!l.isEmpty()) linhas << f_.quebra(l, Folha::Valor, 76);
        f_.linhas(QStringLiteral("EnderecoEmitente"), QRectF(kX + 2, yy, 76, y + h - yy), linhas, Folha::Valor,
                  Qt::AlignHCenter);

        const double xd = kX + 80, wd = 34;
        f_.caixa(QRectF(xd, y, wd, h));
        f_.texto(QStringLiteral("Titulo"), QRectF(xd, y + 0.8, wd, 5), QStringLiteral("DANFE"), f_.fonte(12, true),
                 Qt::AlignHCenter);
        const int sub = f_.fonte(6);
        f_.linhas(QStringLiteral("Subtitulo"), QRectF(xd + 1, y + 6, wd - 2, 3 * f_.alturaLinha(sub)),
                  f_.quebra(QString::fromUtf8("Documento Auxiliar da Nota Fiscal Eletrônica"), sub, wd - 2), sub,
                  Qt::AlignHCenter);
        f_.texto(QStringLiteral("Entrada"), QRectF(xd + 2, y + 12, 20, 3), QStringLiteral("0 - ENTRADA"), sub);
        f_.texto(QStringLiteral("Saida"), QRectF(xd + 2, y + 15, 20, 3), QString::fromUtf8("1 - SAÍDA"), sub);
        f_.caixa(QRectF(xd + 24, y + 12, 6, 6));
        f_.texto(QStringLiteral("TipoNota"), QRectF(xd + 24, y + 12, 6, 6), v(QStringLiteral("ide/tpNF")),
                 f_.fonte(10, true), Qt::AlignHCenter);
        f_.texto(QStringLiteral("Numero"), QRectF(xd, y + 19, wd, 4),
                 QString::fromUtf8("Nº ") + numeroNota(v(QStringLiteral("ide/nNF"))), Folha::Negrito, Qt::AlignHCenter);
        f_.texto(QStringLiteral("Serie"), QRectF(xd, y + 23, wd, 4),
                 QString::fromUtf8("SÉRIE ") + v(QStringLiteral("ide/serie")).rightJustified(3, u'0'), Folha::Negrito,
                 Qt::AlignHCenter);
        // Only keeps the place on this sheet; the text is written by numeraFolhas at the end of
        // imprime().
        f_.lugarDaFolha(QRectF(xd, y + 27, wd, 4));

        // What is left of the width: 196 - 80 - 34 = 82 for the bar code, the key and the
        // protocol.
        const double xc = xd + wd, wc = kW - 80 - wd;
        f_.caixa(QRectF(xc, y, wc, h));
        f_.codigoBarras(chave_, QRectF(xc + 4, y + 1.5, wc - 8, 11));
        f_.campo(QStringLiteral("ChaveAcesso"), QRectF(xc, y + 14, wc, kH), QStringLiteral("CHAVE DE ACESSO"),
                 chaveAgrupada(chave_), Qt::AlignHCenter, true);
        f_.linhas(QStringLiteral("Consulta"), QRectF(xc + 1, y + 22, wc - 2, 9),
                  f_.quebra(QString::fromUtf8("Consulta de autenticidade no portal nacional da NF-e "
                                              "www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"),
                            sub, wc - 2),
                  sub, Qt::AlignHCenter);
        y += h;
        // Searched from the root and not from inf_, because the protocol lies outside infNFe. A
        // note without one prints an empty box instead of a lone " - ".
        const QString protocolo = em(raiz_, QStringLiteral("infProt/nProt"));
        f_.campo(QStringLiteral("NaturezaOperacao"), QRectF(kX, y, 80 + wd, kH),
                 QString::fromUtf8("NATUREZA DA OPERAÇÃO"), v(QStringLiteral("ide/natOp")));
        f_.campo(QStringLiteral("Protocolo"), QRectF(xc, y, wc, kH),
                 QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                 protocolo.isEmpty()
                     ? QString()
                     : protocolo + QStringLiteral(" - ") + dataHora(em(raiz_, QStringLiteral("infProt/dhRecbto"))),
                 Qt::AlignHCenter);
        y += kH;
        f_.campo(QStringLiteral("IEEmitente"), QRectF(kX, y, 65, kH), QString::fromUtf8("INSCRIÇÃO ESTADUAL"),
                 v(QStringLiteral("emit/IE")));
        f_.campo(QStringLiteral("IESTEmitente"), QRectF(kX + 65, y, 65, kH),
                 QString::fromUtf8("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), v(QStringLiteral("emit/IEST")));
        f_.campo(QStringLiteral("DocumentoEmitente"), QRectF(kX + 130, y, kW - 130, kH), QStringLiteral("CNPJ / CPF"),
                 documentoDe(primeiro(inf_, QStringLiteral("emit"))));
        return y + kH + 1;
    }

    double destinatario(double y) {
        f_.secao(QStringLiteral("DestinatarioTitulo"), kX, y, kW, QString::fromUtf8("DESTINATÁRIO / REMETENTE"));
        y += 3;
        _xmlNode* d = primeiro(inf_, QStringLiteral("dest"));
        _xmlNode* e = primeiro(d, QStringLiteral("enderDest"));
        // One element feeds two boxes: the date in the second row and the time in the third. When
        // it is missing, both are built from an empty text.
        const QString saida = v(QStringLiteral("ide/dhSaiEnt"));
        // The widths of each row add up to 196: 120 + 44 + 32, then 92 + 44 + 28 + 32, then 72 +
        // 36 + 12 + 44 + 32.
        const std::vector<std::vector<Folha::Campo>> linhas{
            {{"Destinatario", "NOME / RAZÃO SOCIAL", 120, em(d, QStringLiteral("xNome"))},
             {"DocumentoDestinatario", "CNPJ / CPF", 44, documentoDe(d)},
             {"Emissao", "DATA DA EMISSÃO", 32, data(v(QStringLiteral("ide/dhEmi")))}},
            {{"EnderecoDestinatario", "ENDEREÇO", 92, endereco(d, QStringLiteral("enderDest"), false)},
             {"BairroDestinatario", "BAIRRO / DISTRITO", 44, em(e, QStringLiteral("xBairro"))},
             {"CEPDestinatario", "CEP", 28, cep(em(e, QStringLiteral("CEP")))},
             {"DataSaida", "DATA DA SAÍDA/ENTRADA", 32, data(saida)}},
            {{"MunicipioDestinatario", "MUNICÍPIO", 72, em(e, QStringLiteral("xMun"))},
             {"FoneDestinatario", "FONE / FAX", 36, fone(em(e, QStringLiteral("fone")))},
             {"UFDestinatario", "UF", 12, em(e, QStringLiteral("UF"))},
             {"IEDestinatario", "INSCRIÇÃO ESTADUAL", 44, em(d, QStringLiteral("IE"))},
             {"HoraSaida", "HORA DA SAÍDA/ENTRADA", 32, hora(saida)}}};
        return f_.linhasDeCampos(kX, y, kH, linhas) + 1;
    }

    // The invoice and its instalments; a note without them shows its payments.
    double fatura(double y) {
        f_.secao(QStringLiteral("FaturaTitulo"), kX, y, kW, QStringLiteral("FATURA / DUPLICATA"));
        y += 3;
        _xmlNode* cobr = primeiro(inf_, QStringLiteral("cobr"));
        const auto dups = todos(cobr, QStringLiteral("dup"));
        _xmlNode* fat = primeiro(cobr, QStringLiteral("fat"));
        if (fat) {
            const QString t = juntaNaoVazios(
                {em(fat, QStringLiteral("nFat")).isEmpty()
                     ? QString()
                     : QString::fromUtf8("Número: ") + em(fat, QStringLiteral("nFat")),
                 QStringLiteral("Valor original: R$ ") + numero(em(fat, QStringLiteral("vOrig"))),
                 QStringLiteral("Desconto: R$ ") + numero(em(fat, QStringLiteral("vDesc"))),
                 QString::fromUtf8("Valor líquido: R$ ") + numero(em(fat, QStringLiteral("vLiq")))},
                QStringLiteral("   "));
            f_.campo(QStringLiteral("Fatura"), QRectF(kX, y, kW, kH), QStringLiteral("FATURA"), t);
            y += kH;
        }
        if (!dups.empty()) {
            const int porLinha = 7;
            const double w = kW / porLinha;
            for (size_t i = 0; i < dups.size(); ++i) {
                // Seven boxes of 28 to a row: the tenth instalment (i = 9) falls in column 2 of
                // row 1, at x = 7 + 56 = 63 and 9 below the first row.
                const double x = kX + double(i % porLinha) * w, yy = y + double(i / porLinha) * 9;
                f_.caixa(QRectF(x, yy, w, 9));
                const QString n = QString::number(i + 1);
                f_.texto(QStringLiteral("Duplicata%1_Numero").arg(n), QRectF(x + 0.6, yy + 0.3, w - 1.2, 2.8),
                         QString::fromUtf8("Nº ") + em(dups[i], QStringLiteral("nDup")), Folha::Rotulo);
                f_.texto(QStringLiteral("Duplicata%1_Vencimento").arg(n), QRectF(x + 0.6, yy + 3, w - 1.2, 2.8),
                         QStringLiteral("Venc. ") + data(em(dups[i], QStringLiteral("dVenc"))), Folha::Rotulo);
                f_.texto(QStringLiteral("Duplicata%1_Valor").arg(n), QRectF(x + 0.6, yy + 5.7, w - 1.2, 3),
                         QStringLiteral("R$ ") + numero(em(dups[i], QStringLiteral("vDup"))), f_.fonte(6, true),
                         Qt::AlignRight);
            }
            // Integer division rounded up gives the rows used: 7 instalments make (7 + 6) / 7 = 1
            // row, 8 make 14 / 7 = 2 rows and move y by 18.
            y += 9 * double((dups.size() + porLinha - 1) / porLinha);
        } else if (!fat) {
            QStringList pagamentos;
            for (_xmlNode* p : todos(primeiro(inf_, QStringLiteral("pag")), QStringLiteral("detPag")))
                pagamentos << formaPagamento(em(p, QStringLiteral("tPag"))) + QStringLiteral(": R$ ") +
                                  numero(em(p, QStringLiteral("vPag")));
            // All payments share one box, set apart by three spaces, so the section keeps its
            // height however many there are.
            f_.campo(QStringLiteral("Pagamento"), QRectF(kX, y, kW, kH), QStringLiteral("PAGAMENTO"),
                     pagamentos.join(QStringLiteral("   ")));
            y += kH;
        }
        return y + 1;
    }

    double impostos(double y) {
        f_.secao(QStringLiteral("ImpostoTitulo"), kX, y, kW, QString::fromUtf8("CÁLCULO DO IMPOSTO"));
        y += 3;
        // Two rows of nine equal boxes: element name, caption and the child of ICMSTot. The ninth
        // of each row holds a total, which the drawing loop relies on.
        const struct {
            const char* elemento;
            const char* rotulo;
            const char* campo;
        } linhas[2][9] = {{{"BaseICMS", "BASE DE CÁLC. DO ICMS", "vBC"},
                           {"ValorICMS", "VALOR DO ICMS", "vICMS"},
                           {"BaseICMSST", "BASE DE CÁLC. ICMS S.T.", "vBCST"},
                           {"ValorICMSST", "VALOR DO ICMS SUBST.", "vST"},
                           {"ValorII", "V. IMP. IMPORTAÇÃO", "vII"},
                           {"ValorICMSUFRemet", "V. ICMS UF REMET.", "vICMSUFRemet"},
                           {"ValorFCPUFDest", "V. FCP UF DEST.", "vFCPUFDest"},
                           {"ValorPIS", "V. PIS", "vPIS"},
                           {"ValorProdutos", "V. TOTAL PRODUTOS", "vProd"}},
                          {{"ValorFrete", "VALOR DO FRETE", "vFrete"},
                           {"ValorSeguro", "VALOR DO SEGURO", "vSeg"},
                           {"Desconto", "DESCONTO", "vDesc"},
                           {"OutrasDespesas", "OUTRAS DESPESAS", "vOutro"},
                           {"ValorIPI", "VALOR TOTAL IPI", "vIPI"},
                           {"ValorICMSUFDest", "V. ICMS UF DEST.", "vICMSUFDest"},
                           {"ValorTributos", "V. TOT. TRIB.", "vTotTrib"},
                           {"ValorCOFINS", "V. COFINS", "vCOFINS"},
                           {"ValorNota", "V. TOTAL DA NOTA", "vNF"}}};
        _xmlNode* tot = primeiro(inf_, QStringLiteral("ICMSTot"));
        const double w = kW / 9;
        for (const auto& linha : linhas) {
            for (int i = 0; i < 9; ++i) {
                const QString t = em(tot, QLatin1String(linha[i].campo));
                // A missing total is printed as zero and not left blank, unlike the item amounts.
                // Only i == 8, the products' total and the note's total, gets the last flag.
                f_.campo(QLatin1String(linha[i].elemento), QRectF(kX + i * w, y, w, kH),
                         QString::fromUtf8(linha[i].rotulo), numero(t.isEmpty() ? QStringLiteral("0") : t),
                         Qt::AlignRight, i == 8);
            }
            y += kH;
        }
        return y + 1;
    }

    double transporte(double y) {
        f_.secao(QStringLiteral("TransporteTitulo"), kX, y, kW,
                 QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
        y += 3;
        _xmlNode* transp = primeiro(inf_, QStringLiteral("transp"));
        _xmlNode* t = primeiro(transp, QStringLiteral("transporta"));
        _xmlNode* veic = primeiro(transp, QStringLiteral("veicTransp"));
        const auto vols = todos(transp, QStringLiteral("vol"));
        // Quantities and weights are summed over all the volumes: two with qVol 3 and 2 and pesoB
        // 10.5 and 4.25 print 5 and a gross weight of 14.75 with three decimals.
        double qVol = 0, pesoB = 0, pesoL = 0;
        QStringList especies, marcas, numeros;
        // These tell an absent value from a sum of zero: if no volume brings the element the box
        // stays blank, while a zero that was given is printed.
        bool temQtd = false, temB = false, temL = false;
        for (_xmlNode* vol : vols) {
            auto soma = [&](const char* c, double& total, bool& tem) {
                const QString s = em(vol, QLatin1String(c));
                // The comma keeps both assignments under the one condition, so an empty element
                // neither adds to the sum nor sets the flag.
                if (!s.isEmpty()) total += s.toDouble(), tem = true;
            };
            soma("qVol", qVol, temQtd);
            soma("pesoB", pesoB, temB);
            soma("pesoL", pesoL, temL);
            for (auto [c, lista] :
                 {std::pair{"esp", &especies}, std::pair{"marca", &marcas}, std::pair{"nVol", &numeros}}) {
                const QString s = em(vol, QLatin1String(c));
                // Repeated texts are listed once, in the order they first appear: "CAIXA",
                // "CAIXA", "PALETE" becomes "CAIXA, PALETE".
                if (!s.isEmpty() && !lista->contains(s)) *lista << s;
            }
        }
        // Each of these rows also adds up to 196; the third is 24 + 3 × 34 + 2 × 35.
        const std::vector<std::vector<Folha::Campo>> linhas{
            {{"Transportador", "NOME / RAZÃO SOCIAL", 62, em(t, QStringLiteral("xNome")), Qt::AlignLeft},
             {"FretePorConta", "FRETE POR CONTA", 32, modalidadeFrete(em(transp, QStringLiteral("modFrete"))),
              Qt::AlignLeft},
             {"CodigoANTT", "CÓDIGO ANTT", 22, em(veic, QStringLiteral("RNTC")), Qt::AlignLeft},
             {"Placa", "PLACA DO VEÍCULO", 22, em(veic, QStringLiteral("placa")), Qt::AlignLeft},
             {"UFVeiculo", "UF", 10, em(veic, QStringLiteral("UF")), Qt::AlignLeft},
             {"DocumentoTransportador", "CNPJ / CPF", 48, documentoDe(t), Qt::AlignLeft}},
            {{"EnderecoTransportador", "ENDEREÇO", 94, em(t, QStringLiteral("xEnder")), Qt::AlignLeft},
             {"MunicipioTransportador", "MUNICÍPIO", 44, em(t, QStringLiteral("xMun")), Qt::AlignLeft},
             {"UFTransportador", "UF", 10, em(t, QStringLiteral("UF")), Qt::AlignLeft},
             {"IETransportador", "INSCRIÇÃO ESTADUAL", 48, em(t, QStringLiteral("IE")), Qt::AlignLeft}},
            {{"Quantidade", "QUANTIDADE", 24, temQtd ? QString::number(qVol, 'f', 0) : QString(), Qt::AlignRight},
             {"Especie", "ESPÉCIE", 34, especies.join(QStringLiteral(", ")), Qt::AlignLeft},
             {"Marca", "MARCA", 34, marcas.join(QStringLiteral(", ")), Qt::AlignLeft},
             {"Numeracao", "NUMERAÇÃO", 34, numeros.join(QStringLiteral(", ")), Qt::AlignLeft},
             {"PesoBruto", "PESO BRUTO", 35, temB ? numero(QString::number(pesoB, 'f', 3), 3) : QString(),
              Qt::AlignRight},
             {"PesoLiquido", "PESO LÍQUIDO", 35, temL ? numero(QString::number(pesoL, 'f', 3), 3) : QString(),
              Qt::AlignRight}}};
        return f_.linhasDeCampos(kX, y, kH, linhas) + 1;
    }

    // Turns a det node into ready texts without drawing, so that itens() can measure the row and
    // change sheets before it prints anything.
    Item item(_xmlNode* det) const {
        _xmlNode* prod = primeiro(det, QStringLiteral("prod"));
        _xmlNode* icms = nullptr;
        // The ICMS group holds one child whose name varies with the taxation, such as ICMS00 or
        // ICMSSN102, so the first element is taken whatever it is called. With no group icms stays
        // null, and em() is still called on it below.
        if (_xmlNode* g = primeiro(det, QStringLiteral("ICMS"))) icms = dfe::firstElement(g);
        // Only the taxed form of IPI has this child; for an untaxed item the IPI value and rate
        // print blank.
        _xmlNode* ipi = primeiro(primeiro(det, QStringLiteral("IPI")), QStringLiteral("IPITrib"));
        // Simples Nacional issuers send CSOSN in place of CST. The origin digit goes in front
        // later: origin 0 with CST 00 prints "000", with CSOSN 102 "0102".
        const QString cst = em(icms, QStringLiteral("CST")).isEmpty() ? em(icms, QStringLiteral("CSOSN"))
                                                                      : em(icms, QStringLiteral("CST"));
        // Leaves an absent tax blank, so that it does not read as a tax of zero.
        auto valorOuVazio = [](const QString& s, int casas) { return s.isEmpty() ? QString() : numero(s, casas); };
        Item i;
        // One less than the column, the same inner width itens() draws with; if the two differed,
        // the wrapped lines would not match their box.
        const double w = kColunas[kDescricao].largura - 1;
        i.descricao = f_.quebra(em(prod, QStringLiteral("xProd")), itemFonte_, w);
        const QString adicional = em(det, QStringLiteral("infAdProd"));
        if (!adicional.isEmpty()) i.descricao << f_.quebra(adicional, itemFonte_, w);
        // One text for each column except the description, in the order of kColunas; itens() reads
        // them by position.
        i.colunas = {em(prod, QStringLiteral("cProd")),
                     em(prod, QStringLiteral("NCM")),
                     em(icms, QStringLiteral("orig")) + cst,
                     em(prod, QStringLiteral("CFOP")),
                     em(prod, QStringLiteral("uCom")),
                     numero(em(prod, QStringLiteral("qCom")), 4),
                     numero(em(prod, QStringLiteral("vUnCom")), 4),
                     numero(em(prod, QStringLiteral("vProd")), 2),
                     valorOuVazio(em(icms, QStringLiteral("vBC")), 2),
                     valorOuVazio(em(icms, QStringLiteral("vICMS")), 2),
                     valorOuVazio(em(ipi, QStringLiteral("vIPI")), 2),
                     valorOuVazio(em(icms, QStringLiteral("pICMS")), 2),
                     valorOuVazio(em(ipi, QStringLiteral("pIPI")), 2)};
        return i;
    }

    // The column captions (two lines each where they need them); returns where rows start.
    double cabecalhoItens(double y) {
        f_.secao(QStringLiteral("ItensTitulo"), kX, y, kW, QString::fromUtf8("DADOS DO PRODUTO / SERVIÇO"));
        y += 3;
        double x = kX;
        for (const Coluna& c : kColunas) {
            f_.caixa(QRectF(x, y, c.largura, 5.5));
            f_.linhas(QStringLiteral("Coluna"), QRectF(x + 0.3, y + 0.4, c.largura - 0.6, 5),
                      f_.quebra(QString::fromUtf8(c.rotulo), Folha::Rotulo, c.largura - 0.6), Folha::Rotulo,
                      Qt::AlignHCenter);
            x += c.largura;
        }
        return y + 5.5;
    }

    // The table's frame and column rules from `topo` to `fim`.
    void gradeItens(double topo, double fim) {
        f_.caixa(QRectF(kX, topo, kW, fim - topo));
        double x = kX;
        for (const Coluna& c : kColunas) {
            x += c.largura;
            // The last column's edge falls on x = 203, where the frame already has its line; the
            // 0.1 margin absorbs rounding in the summed widths.
            if (x < kX + kW - 0.1) f_.linha(QPointF(x, topo), QPointF(x, fim), 0.1);
        }
    }

    // Each sheet's frame is drawn when the sheet is finished and always reaches `fim`, even if the
    // rows stop higher. The first sheet ends at fimPrimeira, the later ones at kFimPagina because
    // they carry no foot.
    void itens(double y, double fimPrimeira) {
        y = cabecalhoItens(y);
        double topo = y, fim = fimPrimeira;
        const double lh = f_.alturaLinha(itemFonte_);
        int n = 0;
        for (_xmlNode* det : filhos(inf_, QStringLiteral("det"))) {
            const Item i = item(det);
            // An item without any description still takes one line, for its other columns; the 0.8
            // is the space around the text.
            const double altura = std::max<qsizetype>(1, i.descricao.size()) * lh + 0.8;
            // Tested before drawing, so an item is not split between sheets. With y = 240 and a
            // height of 8, 248 passes 247: the frame is closed, and the item starts the next sheet
            // at 53 + 8.5 = 61.5.
            if (y + altura > fim) {
                // The grid has to be closed before novaPagina, while the sheet it belongs to is
                // still the current one.
                gradeItens(topo, fim);
                f_.novaPagina();
                y = cabecalhoItens(cabecalho(6));
                topo = y;
                fim = kFimPagina;
            }
            ++n;
            double x = kX;
            // Runs apart from c because colunas has no entry for the description: after column 1
            // is passed, column 2 reads colunas[1].
            int k = 0;
            for (size_t c = 0; c < std::size(kColunas); ++c) {
                const Coluna& col = kColunas[c];
                const QRectF r(x + 0.5, y + 0.4, col.largura - 1, lh);
                if (int(c) == kDescricao)
                    f_.linhas(QStringLiteral("Item%1_xProd").arg(n), QRectF(r.x(), r.y(), r.width(), altura),
                              i.descricao, itemFonte_);
                else {
                    const QString& t = i.colunas[k++];
                    // These columns keep to one line: cabe gives the font for the text and the
                    // inner width, where the description wraps instead.
                    f_.texto(QStringLiteral("Item%1_%2").arg(n).arg(QLatin1String(col.nome)), r, t,
                             f_.cabe(t, itemFonte_, r.width()), col.alinhamento);
                }
                x += col.largura;
            }
            y += altura;
        }
        gradeItens(topo, fim);
    }

    // The services' tax and the additional data, at the foot of the first
    // sheet; what the box cannot hold goes on to a sheet of its own.
    void adicionais(double y) {
        _xmlNode* iss = primeiro(inf_, QStringLiteral("ISSQNtot"));
        const double w = kW / 4;
        auto valor = [&](const char* c) {
            const QString s = em(iss, QLatin1String(c));
            // Without an ISSQNtot group the three boxes stay blank; when the group exists but
            // lacks a value, that value is printed as zero.
            return iss ? numero(s.isEmpty() ? QStringLiteral("0") : s) : QString();
        };
        const int guardada = f_.pagina();
        f_.irPara(1);
        f_.secao(QStringLiteral("ISSQNTitulo"), kX, y + 1, kW, QString::fromUtf8("CÁLCULO DO ISSQN"));
        y += 4;
        f_.campo(QStringLiteral("InscricaoMunicipal"), QRectF(kX, y, w, kH), QString::fromUtf8("INSCRIÇÃO MUNICIPAL"),
                 v(QStringLiteral("emit/IM")));
        f_.campo(QStringLiteral("ValorServicos"), QRectF(kX + w, y, w, kH),
                 QString::fromUtf8("VALOR TOTAL DOS SERVIÇOS"), valor("vServ"), Qt::AlignRight);
        f_.campo(QStringLiteral("BaseISSQN"), QRectF(kX + 2 * w, y, w, kH),
                 QString::fromUtf8("BASE DE CÁLCULO DO ISSQN"), valor("vBC"), Qt::AlignRight);
        f_.campo(QStringLiteral("ValorISSQN"), QRectF(kX + 3 * w, y, w, kH), QStringLiteral("VALOR DO ISSQN"),
                 valor("vISS"), Qt::AlignRight);
        y += kH + 1;
        f_.secao(QStringLiteral("AdicionaisTitulo"), kX, y, kW, QStringLiteral("DADOS ADICIONAIS"));
        y += 3;
        // From y = 247 the steps above lead to 262, so the box is 291 - 262 = 29 high on every
        // note.
        const double wi = 130, h = kFimPagina - y;
        // The text for the tax office comes first, and the line break keeps the issuer's own text
        // from running on after it.
        const QString texto = juntaNaoVazios(
            {v(QStringLiteral("infAdic/infAdFisco")), v(QStringLiteral("infAdic/infCpl"))}, QStringLiteral("\n"));
        f_.campo(QStringLiteral("InformacoesComplementares_Quadro"), QRectF(kX, y, wi, h),
                 QString::fromUtf8("INFORMAÇÕES COMPLEMENTARES"), {});
        const int fonte = itemFonte_;
        // linhas returns the lines that did not fit, and the loop below prints them; dropping this
        // result would lose the end of a long text.
        QStringList resto = f_.linhas(QStringLiteral("InformacoesComplementares"),
                                      QRectF(kX + 0.8, y + 3, wi - 1.6, h - 3.2), f_.quebra(texto, fonte, wi - 1.6),
                                      fonte);
        f_.campo(QStringLiteral("ReservadoFisco"), QRectF(kX + wi, y, kW - wi, h), QStringLiteral("RESERVADO AO FISCO"),
                 {});
        // Needed before any new sheet is opened, since the foot was drawn with sheet 1 as the
        // current one.
        f_.irPara(guardada);
        while (!resto.isEmpty()) {
            f_.novaPagina();
            const double topo = cabecalho(6);
            f_.secao(QStringLiteral("AdicionaisTitulo"), kX, topo, kW,
                     QString::fromUtf8("DADOS ADICIONAIS (CONTINUAÇÃO)"));
            f_.caixa(QRectF(kX, topo + 3, kW, kFimPagina - topo - 3));
            // The leftover lines are printed as they were broken for the first box, 128.4 wide,
            // although this one has 194.4. Each pass keeps only what is still left, and the loop
            // ends when nothing is.
            resto = f_.linhas(QStringLiteral("InformacoesComplementares"),
                              QRectF(kX + 0.8, topo + 3.5, kW - 1.6, kFimPagina - topo - 4), resto, fonte);
        }
    }

    // Has to stay ahead of itemFonte_, whose initial value is asked of it.
    Folha f_;
    _xmlNode* raiz_;
    _xmlNode* inf_;
    QString chave_;
    int itemFonte_;
};

}  // namespace

// Gives callers outside the bar rectangles for a text within `area`, with any standard exception
// turned into ErroDanfe so that they have one type to catch.
std::vector<QRectF> barrasCode128(const QString& dados, const QRectF& area) {
    try {
        return barras(dados, area);
    } catch (const std::exception& e) {
        throw ErroDanfe(e.what());
    }
}

report::Layout layoutDanfe(const QString& xml) {
    try {
        // `d` has to live until imprime() is done, because Danfe only borrows its nodes. The two
        // texts at the end are the messages for an invalid XML and for one that holds no NF-e.
        const Lido d = le(xml, QStringLiteral("infNFe"), 3, "XML da NF-e inválido: ", "o texto não contém uma NF-e");
        report::Layout l;
        l.title = QStringLiteral("DANFE ") + d.chave;
        Danfe(l, d.raiz, d.inf, d.chave).imprime();
        return l;
    } catch (const std::runtime_error& e) {
        // Only runtime errors are translated, keeping their text; other exceptions, such as a
        // failed allocation, pass through as they are.
        throw ErroDanfe(e.what());
    }
}

// The layout is complete before writePdf is called, so an invalid XML raises ErroDanfe without the
// PDF being started. An error raised by writePdf itself is not translated.
void ExportarDanfe(const QString&, const QString& xml, const QString&, int, const QString& arquivoPdf) {
    report::writePdf(layoutDanfe(xml), arquivoPdf);
}

}  // namespace edoc::nfe
