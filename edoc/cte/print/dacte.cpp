/*
 * Draws the DACTE, the printed sheet that accompanies a CT-e, from the CT-e's XML. layoutDacte
 * parses the text and runs a Dacte over it once; the two entry points turn the resulting layout
 * into a PDF, and one of them hands that file to the printer. Dacte works down the sheet: a
 * section gets its top y, draws its boxes and returns the y where the next may start. Its node
 * pointers reach into the parsed document, which has to live until the drawing ends.
 */
#include "edoc/cte/print/dacte.h"

#include "edoc/shared/diretorio_temp.h"
#include "edoc/prints/shared/folha_auxiliar.h"
#include "framework/routines/files.h"

#include <dfe/xml.h>
#include <libxml/tree.h>
#include <report/devices.h>
#include <report/page.h>

#include <QMap>
#include <QRegularExpression>

namespace edoc::impressao {

using namespace edoc::auxiliar;

namespace {

// Left edge, full width and height of an ordinary field. The rows split kW by hand, so a wider
// field needs a narrower neighbour: the insurer's row is 70 + 42 + 42 + 42 = 196.
constexpr double kX = 7, kW = 196, kH = 7;
// Bottom edge of the drawing area. rodape stretches its last boxes down to it and documentos
// measures its free lines from it.
constexpr double kFimPagina = 291;

// A code outside the table is printed as it stands instead of vanishing: "3" gives "SUBSTITUTO",
// "9" gives "9". The next three lookups work the same way.
QString tipoCTe(const QString& t) {
    static const QMap<QString, QString> textos{
        {"0", "NORMAL"}, {"1", "COMPLEMENTO DE VALORES"}, {"2", QString::fromUtf8("ANULAÇÃO")}, {"3", "SUBSTITUTO"}};
    return textos.value(t, t);
}

QString tipoServico(const QString& t) {
    static const QMap<QString, QString> textos{{"0", "NORMAL"},
                                               {"1", QString::fromUtf8("SUBCONTRATAÇÃO")},
                                               {"2", "REDESPACHO"},
                                               {"3", "REDESPACHO INTERMEDIÁRIO"},
                                               {"4", QString::fromUtf8("SERVIÇO VINCULADO A MULTIMODAL")}};
    return textos.value(t, t);
}

// The keys are two-digit texts: "01" is found, while "1" would be printed as "1".
QString modal(const QString& m) {
    static const QMap<QString, QString> textos{
        {"01", QString::fromUtf8("RODOVIÁRIO")}, {"02", QString::fromUtf8("AÉREO")},
        {"03", QString::fromUtf8("AQUAVIÁRIO")}, {"04", QString::fromUtf8("FERROVIÁRIO")},
        {"05", QString::fromUtf8("DUTOVIÁRIO")}, {"06", "MULTIMODAL"}};
    return textos.value(m, m);
}

// An absent unit comes back as an empty text, and carga then joins the measure's name without a
// unit.
QString unidade(const QString& u) {
    static const QMap<QString, QString> textos{{"00", "M3"},      {"01", "KG"},     {"02", "TON"},
                                               {"03", "UNIDADE"}, {"04", "LITROS"}, {"05", "MMBTU"}};
    return textos.value(u, u);
}

// The group is tested before the CST because ICMSSN and ICMSOutraUF can carry a CST of 90 as well;
// by the code alone they would both print as "90 - ICMS OUTROS".
QString situacaoTributaria(const QString& grupo, const QString& cst) {
    static const QMap<QString, QString> textos{
        {"00", QString::fromUtf8("00 - TRIBUTAÇÃO NORMAL DO ICMS")},
        {"20", QString::fromUtf8("20 - TRIBUTAÇÃO COM BC REDUZIDA DO ICMS")},
        {"40", QString::fromUtf8("40 - ICMS ISENÇÃO")},
        {"41", QString::fromUtf8("41 - ICMS NÃO TRIBUTADA")},
        {"51", "51 - ICMS DIFERIDO"},
        {"60", QString::fromUtf8("60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA")},
        {"90", "90 - ICMS OUTROS"}};
    if (grupo == QLatin1String("ICMSSN")) return QStringLiteral("SIMPLES NACIONAL");
    if (grupo == QLatin1String("ICMSOutraUF")) return QStringLiteral("90 - ICMS OUTRA UF");
    return textos.value(cst, cst);
}

// A transported document as the table prints it.
struct Documento {
    // `emitente` fills the column headed "CNPJ/CPF EMITENTE OU CHAVE": it holds the access key of
    // an electronic document, or the sender's CNPJ/CPF for the others.
    QString tipo, emitente, numero;
};

// One object draws one DACTE. It borrows the nodes and frees neither. raiz_ is kept beside inf_
// for what lies outside infCte: the authorisation protocol and the QR code's text.
class Dacte {
public:
    Dacte(report::Layout& l, _xmlNode* raiz, _xmlNode* inf, const QString& chave)
        : f_(l), raiz_(raiz), inf_(inf), chave_(chave), pequena_(f_.fonte(6)), negrito_(f_.fonte(6, true)) {}

    // The order of the calls is the order on the sheet, as each section starts where the one
    // before ended. The sheets are numbered last, since documentos may add pages and the total in
    // "1/3" is not known before.
    void imprime() {
        canhoto();
        double y = cabecalho(23);
        y = partes(y);
        y = carga(y);
        y = componentes(y);
        y = imposto(y);
        y = documentos(y);
        rodape(y);
        f_.numeraFolhas(QStringLiteral("%1/%2"), Folha::Valor);
    }

private:
    // `c` is a path below infCte, such as "ide/nCT"; what stands outside it is read with em and
    // raiz_.
    QString v(const QString& c) const { return em(inf_, c); }
    // The first child of the CT-e's own groups (ide/..., not a party's).
    _xmlNode* grupo(const QString& nome) const { return filho(inf_, nome); }

    // The receipt stub, drawn on the first sheet only. Its five fields add up to w, 50 + 28 + 40 +
    // 24 + 24 = 166, and the box with the CT-e's number takes the 30 left of kW; a change to one
    // width has to be made up in another.
    void canhoto() {
        const double y = 6, w = 166;
        f_.caixa(QRectF(kX, y, w, 4));
        // The sentence is written twice, once to be printed and once for cabe to choose the font
        // that fits it. Both copies must change together, or the font is chosen for another text.
        f_.texto(
            QStringLiteral("Canhoto"), QRectF(kX + 1, y + 0.4, w - 2, 3.2),
            QString::fromUtf8("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR "
                              "CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
            f_.cabe(QString::fromUtf8("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE "
                                      "DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
                    negrito_, w - 2),
            Qt::AlignHCenter);
        const struct {
            const char* elemento;
            const char* rotulo;
            double largura;
        } campos[] = {{"CanhotoNome", "NOME", 50},
                      {"CanhotoRG", "RG", 28},
                      {"CanhotoAssinatura", "ASSINATURA / CARIMBO", 40},
                      {"CanhotoTermino", "TÉRMINO DA PRESTAÇÃO - DATA/HORA", 24},
                      {"CanhotoInicio", "INÍCIO DA PRESTAÇÃO - DATA/HORA", 24}};
        double x = kX;
        for (const auto& c : campos) {
            f_.caixa(QRectF(x, y + 4, c.largura, 9));
            f_.linhas(QLatin1String(c.elemento) + QStringLiteral("_Rotulo"),
                      QRectF(x + 0.8, y + 4.3, c.largura - 1.6, 5),
                      f_.quebra(QString::fromUtf8(c.rotulo), Folha::Rotulo, c.largura - 1.6), Folha::Rotulo);
            x += c.largura;
        }
        f_.caixa(QRectF(kX + w, y, kW - w, 13));
        f_.texto(QStringLiteral("CanhotoCTe"), QRectF(kX + w, y + 1, kW - w, 4), QStringLiteral("CT-E"), Folha::Negrito,
                 Qt::AlignHCenter);
        f_.texto(QStringLiteral("CanhotoNumero"), QRectF(kX + w, y + 5, kW - w, 3.5),
                 QString::fromUtf8("Nº. ") + v(QStringLiteral("ide/nCT")), Folha::Valor, Qt::AlignHCenter);
        f_.texto(QStringLiteral("CanhotoSerie"), QRectF(kX + w, y + 8.8, kW - w, 3.5),
                 QString::fromUtf8("SÉRIE ") + v(QStringLiteral("ide/serie")), Folha::Valor, Qt::AlignHCenter);
        // The dashed line lies between the stub, which ends at 6 + 13 = 19, and the head, which
        // imprime starts at 23.
        f_.tracejada(kX, kX + kW, 21);
    }

    // The issuer, the DACTE's box with the key and bar code, type, nature,
    // protocol and the route: the head of every sheet.
    double cabecalho(double y) {
        // Both halves are 34 high: the issuer's box on the left and, on the right, the title 9,
        // the field row 7, the bar code 11 and the key 7. If one of these changes, h has to
        // follow. With the three rows below and a gap of 1 the head takes 56, so the next section
        // starts at 79 on the first sheet and at 62 on a further one.
        const double wa = 84, h = 34;
        f_.caixa(QRectF(kX, y, wa, h));
        _xmlNode* emitente = grupo(QStringLiteral("emit"));
        const QString qr = em(raiz_, QStringLiteral("infCTeSupl/qrCodCTe"));
        // With a QR code the text narrows from 80 to 52, so it ends at 54 from the box's edge and
        // the code, 27 wide, runs from 55 to 82. Without one the text takes the whole box.
        const double wt = qr.isEmpty() ? wa - 4 : wa - 32;
        const auto [nomeFonte, nome] = f_.emLinhas(em(emitente, QStringLiteral("xNome")), f_.fonte(9, true), wt, 2);
        f_.linhas(QStringLiteral("Emitente"), QRectF(kX + 2, y + 1.5, wt, 9), nome, nomeFonte, Qt::AlignHCenter);
        // The address starts below the lines the name really took, one or two, in the font
        // emLinhas settled on.
        double yy = y + 2 + nome.size() * f_.alturaLinha(nomeFonte);
        _xmlNode* e = primeiro(emitente, QStringLiteral("enderEmit"));
        QStringList linhas;
        // An issuer without a phone gets no "Fone:" line, as the empty text is dropped. Long lines
        // wrap and push the following ones down.
        for (const QString& l :
             QStringList{logradouro(e, true), municipioCep(e),
                         QStringLiteral("CNPJ/CPF: ") + documentoDe(emitente) + QStringLiteral("  Inscr. Estadual: ") +
                             em(emitente, QStringLiteral("IE")),
                         em(e, QStringLiteral("fone")).isEmpty()
                             ? QString()
                             : QStringLiteral("Fone: ") + fone(em(e, QStringLiteral("fone")))})
            if (!l.isEmpty()) linhas << f_.quebra(l, pequena_, wt);
        f_.linhas(QStringLiteral("EnderecoEmitente"), QRectF(kX + 2, yy, wt, y + h - yy - 0.5), linhas, pequena_,
                  Qt::AlignHCenter);
        if (!qr.isEmpty()) f_.qrCode(qr, QRectF(kX + wa - 29, y + 4, 27, 27));

        const double xb = kX + wa, wb = kW - wa;
        f_.caixa(QRectF(xb, y, wb - 30, 9));
        f_.texto(QStringLiteral("Titulo"), QRectF(xb + 1, y + 0.5, 26, 8), QStringLiteral("DACTE"), f_.fonte(12, true));
        const int sub = f_.fonte(6);
        f_.linhas(
            QStringLiteral("Subtitulo"), QRectF(xb + 26, y + 1, wb - 58, 7.5),
            f_.quebra(QString::fromUtf8("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), sub, wb - 58),
            sub, Qt::AlignHCenter);
        f_.campo(QStringLiteral("Modal"), QRectF(xb + wb - 30, y, 30, 9), QStringLiteral("MODAL"),
                 modal(v(QStringLiteral("ide/modal"))), Qt::AlignHCenter, true);
        // The widths must add up to wb, 112: 14 + 12 + 20 + 10 + 34 = 90, and the last field takes
        // the other 22. FolhaCampo is left empty here because the sheet number is filled in at the
        // end of imprime.
        f_.linhaDeCampos(xb, y + 9, kH,
                         {{"Modelo", "MODELO", 14, v(QStringLiteral("ide/mod"))},
                          {"Serie", "SÉRIE", 12, v(QStringLiteral("ide/serie"))},
                          {"Numero", "NÚMERO", 20, v(QStringLiteral("ide/nCT"))},
                          {"FolhaCampo", "FL", 10, QString()},
                          {"Emissao", "DATA E HORA DE EMISSÃO", 34, dataHora(v(QStringLiteral("ide/dhEmi")))},
                          {"Suframa", "INSC. SUFRAMA DO DESTINATÁRIO", wb - 90,
                           em(grupo(QStringLiteral("dest")), QStringLiteral("ISUF"))}});
        // Marks where this sheet's number will go, inside the "FL" field. That field starts at 14
        // + 12 + 20 = 46 and is 10 wide, so 46.9 with a width of 8.2 stays within it; the offset
        // must move if a width before it changes.
        f_.lugarDaFolha(QRectF(xb + 46.9, y + 9 + kH - 4.2, 8.2, 4));
        f_.caixa(QRectF(xb, y + 16, wb, 11));
        // A bar code needs blank space beside its bars to be read, and the 6 on either side keep
        // the box's lines away from them.
        f_.codigoBarras(chave_, QRectF(xb + 6, y + 17, wb - 12, 9));
        f_.campo(QStringLiteral("ChaveAcesso"), QRectF(xb, y + 27, wb, kH), QStringLiteral("CHAVE DE ACESSO"),
                 chaveAgrupada(chave_), Qt::AlignHCenter, true);
        y += h;
        // Layout 4.00 adds whether the CT-e is a global one.
        const bool v4 = atributo(inf_, "versao").toDouble() >= 4;
        // Three fields of 28 or two of 42, both filling the issuer's 84. A missing `versao`
        // converts to 0 and gives the two-field row.
        const double wt4 = v4 ? wa / 3 : wa / 2;
        f_.linhaDeCampos(kX, y, kH,
                         {{"TipoCTe", "TIPO DO CT-E", wt4, tipoCTe(v(QStringLiteral("ide/tpCTe")))},
                          {"TipoServico", "TIPO DO SERVIÇO", wt4, tipoServico(v(QStringLiteral("ide/tpServ")))}});
        if (v4)
            f_.campo(
                QStringLiteral("Globalizado"), QRectF(kX + 2 * wt4, y, wt4, kH),
                QStringLiteral("IND. DO CT-E GLOBALIZADO"),
                v(QStringLiteral("ide/indGlobalizado")) == u"1" ? QStringLiteral("SIM") : QString::fromUtf8("NÃO"));
        f_.caixa(QRectF(xb, y, wb, kH));
        f_.linhas(QStringLiteral("Consulta"), QRectF(xb + 1, y + 0.6, wb - 2, kH - 1),
                  f_.quebra(QString::fromUtf8("Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz "
                                              "Autorizadora, ou em http://www.cte.fazenda.gov.br/portal"),
                            sub, wb - 2),
                  sub, Qt::AlignHCenter);
        y += kH;
        // The protocol belongs to the authorisation, which stands beside the CT-e and not inside
        // infCte, so it is read from the root. A CT-e without one prints the field empty, without
        // the " - " and the date.
        const QString protocolo = em(raiz_, QStringLiteral("infProt/nProt"));
        f_.campo(
            QStringLiteral("NaturezaOperacao"), QRectF(kX, y, wa, kH),
            QString::fromUtf8("CFOP - NATUREZA DA PRESTAÇÃO"),
            juntaNaoVazios({v(QStringLiteral("ide/CFOP")), v(QStringLiteral("ide/natOp"))}, QStringLiteral(" - ")));
        f_.campo(QStringLiteral("Protocolo"), QRectF(xb, y, wb, kH),
                 QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                 protocolo.isEmpty()
                     ? QString()
                     : protocolo + QStringLiteral(" - ") + dataHora(em(raiz_, QStringLiteral("infProt/dhRecbto"))),
                 Qt::AlignHCenter);
        y += kH;
        f_.campo(
            QStringLiteral("Inicio"), QRectF(kX, y, kW / 2, kH), QString::fromUtf8("INÍCIO DA PRESTAÇÃO"),
            juntaNaoVazios({v(QStringLiteral("ide/xMunIni")), v(QStringLiteral("ide/UFIni"))}, QStringLiteral(" - ")));
        f_.campo(
            QStringLiteral("Termino"), QRectF(kX + kW / 2, y, kW / 2, kH), QString::fromUtf8("TÉRMINO DA PRESTAÇÃO"),
            juntaNaoVazios({v(QStringLiteral("ide/xMunFim")), v(QStringLiteral("ide/UFFim"))}, QStringLiteral(" - ")));
        return y + kH + 1;
    }

    // A party's box: its caption and lines of "caption: value".
    void parte(const QString& elemento, const QRectF& r, const QString& rotulo, _xmlNode* p, const QString& endereco) {
        // The box and caption are drawn before the test for the party, so an absent one, often the
        // dispatcher or the receiver, leaves a blank box and the grid keeps its shape.
        f_.caixa(r);
        f_.texto(elemento + QStringLiteral("_Rotulo"), QRectF(r.x() + 0.9, r.y() + 0.3, r.width() - 1.8, 2.6), rotulo,
                 Folha::Secao);
        if (!p) return;
        _xmlNode* e = primeiro(p, endereco);
        const QString ender = logradouro(e, true);
        // What is missing is treated by field: the CEP goes together with its caption, the country
        // falls back to "BRASIL", and the other captions stay with nothing after them.
        const QStringList linhas{
            QStringLiteral("NOME: ") + em(p, QStringLiteral("xNome")), QString::fromUtf8("ENDEREÇO: ") + ender,
            QString::fromUtf8("MUNICÍPIO: ") + em(e, QStringLiteral("xMun")) +
                (em(e, QStringLiteral("CEP")).isEmpty()
                     ? QString()
                     : QStringLiteral("   CEP: ") + cep(em(e, QStringLiteral("CEP")))),
            QStringLiteral("CNPJ/CPF: ") + documentoDe(p) + QString::fromUtf8("   INSCRIÇÃO ESTADUAL: ") +
                em(p, QStringLiteral("IE")),
            QStringLiteral("UF: ") + em(e, QStringLiteral("UF")) + QString::fromUtf8("   PAÍS: ") +
                (em(e, QStringLiteral("xPais")).isEmpty() ? QStringLiteral("BRASIL") : em(e, QStringLiteral("xPais"))) +
                QStringLiteral("   FONE: ") + fone(em(p, QStringLiteral("fone")))};
        QStringList ls;
        // Just the first piece of each wrapped text is kept. A long name or address is cut at the
        // box's width, so the five lines keep their places and the fixed height holds.
        for (const QString& l : linhas) ls << f_.quebra(l, pequena_, r.width() - 1.8).value(0);
        f_.linhas(elemento, QRectF(r.x() + 0.9, r.y() + 3, r.width() - 1.8, r.height() - 3), ls, pequena_);
    }

    // Who takes the service: the party toma3 names, or toma4's own data.
    std::pair<_xmlNode*, QString> tomador() const {
        // Both names of the group are tried, as layouts differ in it. The value is the index into
        // the table: "3" picks `dest` with its address group `enderDest`. A value outside 0 to 3
        // leads on to toma4, where the payer has data of its own.
        _xmlNode* ide = grupo(QStringLiteral("ide"));
        for (const char* g : {"toma3", "toma03"}) {
            const QString t = em(primeiro(ide, QLatin1String(g)), QStringLiteral("toma"));
            if (t.isEmpty()) continue;
            static const char* const partes[][2] = {
                {"rem", "enderReme"}, {"exped", "enderExped"}, {"receb", "enderReceb"}, {"dest", "enderDest"}};
            const int i = t.toInt();
            if (i >= 0 && i < 4) return {grupo(QLatin1String(partes[i][0])), QLatin1String(partes[i][1])};
        }
        // The payer and the name of its address group go back together, because that name differs
        // from party to party. A null node tells partes to leave the box blank.
        if (_xmlNode* t4 = primeiro(ide, QStringLiteral("toma4"))) return {t4, QStringLiteral("enderToma")};
        return {nullptr, {}};
    }

    // Two rows of 16 and the payer's box of 9 with a gap of 1 take 42, so a section starting at 79
    // returns 121. The height is the same whichever parties the CT-e names.
    double partes(double y) {
        const double w = kW / 2, h = 16;
        parte(QStringLiteral("Remetente"), QRectF(kX, y, w, h), QStringLiteral("REMETENTE"),
              grupo(QStringLiteral("rem")), QStringLiteral("enderReme"));
        parte(QStringLiteral("Destinatario"), QRectF(kX + w, y, w, h), QString::fromUtf8("DESTINATÁRIO"),
              grupo(QStringLiteral("dest")), QStringLiteral("enderDest"));
        y += h;
        parte(QStringLiteral("Expedidor"), QRectF(kX, y, w, h), QStringLiteral("EXPEDIDOR"),
              grupo(QStringLiteral("exped")), QStringLiteral("enderExped"));
        parte(QStringLiteral("Recebedor"), QRectF(kX + w, y, w, h), QStringLiteral("RECEBEDOR"),
              grupo(QStringLiteral("receb")), QStringLiteral("enderReceb"));
        y += h;
        const auto [toma, ender] = tomador();
        f_.caixa(QRectF(kX, y, kW, 9));
        f_.texto(QStringLiteral("Tomador_Rotulo"), QRectF(kX + 0.9, y + 0.3, kW - 1.8, 2.6),
                 QString::fromUtf8("TOMADOR DO SERVIÇO"), Folha::Secao);
        if (toma) {
            _xmlNode* e = primeiro(toma, ender);
            const QString l1 = QStringLiteral("NOME: ") + em(toma, QStringLiteral("xNome")) +
                               QString::fromUtf8("   MUNICÍPIO: ") + em(e, QStringLiteral("xMun")) +
                               QStringLiteral("   UF: ") + em(e, QStringLiteral("UF")) +
                               QStringLiteral("   CNPJ/CPF: ") + documentoDe(toma) +
                               QString::fromUtf8("   INSCRIÇÃO ESTADUAL: ") + em(toma, QStringLiteral("IE"));
            const QString l2 = QString::fromUtf8("ENDEREÇO: ") + logradouro(e, true) +
                               (em(e, QStringLiteral("CEP")).isEmpty()
                                    ? QString()
                                    : QStringLiteral("   CEP: ") + cep(em(e, QStringLiteral("CEP")))) +
                               QStringLiteral("   FONE: ") + fone(em(toma, QStringLiteral("fone")));
            // As in the party boxes, value(0) keeps one line of each text; the 6 available here
            // hold no wrapped remainder.
            f_.linhas(QStringLiteral("Tomador"), QRectF(kX + 0.9, y + 3, kW - 1.8, 6),
                      {f_.quebra(l1, pequena_, kW - 1.8).value(0), f_.quebra(l2, pequena_, kW - 1.8).value(0)},
                      pequena_);
        }
        return y + 10;
    }

    // Takes 15 with the goods and quantity rows, or 22 when the XML has an insurance group: that
    // row is drawn, and its height added, only if `seg` is there.
    double carga(double y) {
        _xmlNode* c = primeiro(inf_, QStringLiteral("infCarga"));
        f_.campo(QStringLiteral("ProdutoPredominante"), QRectF(kX, y, 80, kH), QStringLiteral("PRODUTO PREDOMINANTE"),
                 em(c, QStringLiteral("proPred")));
        f_.campo(QStringLiteral("OutrasCaracteristicas"), QRectF(kX + 80, y, 66, kH),
                 QString::fromUtf8("OUTRAS CARACTERÍSTICAS DA CARGA"), em(c, QStringLiteral("xOutCat")));
        f_.campo(QStringLiteral("ValorCarga"), QRectF(kX + 146, y, kW - 146, kH),
                 QStringLiteral("VALOR TOTAL DA CARGA"), numero(em(c, QStringLiteral("vCarga"))), Qt::AlignRight, true);
        y += kH;
        const auto qs = todos(c, QStringLiteral("infQ"));
        // At least four boxes, so a CT-e with fewer quantities still fills the row, the spare ones
        // captioned "QTDE. / UNIDADE". Four are 49 wide each; more quantities share the same 196
        // in narrower boxes, eight of them 24.5 each.
        const int n = std::max<int>(4, int(qs.size()));
        const double w = kW / n;
        for (int i = 0; i < n; ++i) {
            const QString rotulo = i < int(qs.size())
                                       ? juntaNaoVazios({em(qs[size_t(i)], QStringLiteral("tpMed")),
                                                         unidade(em(qs[size_t(i)], QStringLiteral("cUnid")))},
                                                        QStringLiteral(" / "))
                                       : QStringLiteral("QTDE. / UNIDADE");
            f_.campo(QStringLiteral("Quantidade%1").arg(i + 1), QRectF(kX + i * w, y, w, kH), rotulo,
                     i < int(qs.size()) ? numero(em(qs[size_t(i)], QStringLiteral("qCarga")), 4) : QString(),
                     Qt::AlignRight);
        }
        y += kH;
        if (_xmlNode* seg = primeiro(primeiro(inf_, QStringLiteral("infCTeNorm")), QStringLiteral("seg"))) {
            static const QMap<QString, QString> resp{
                {"0", "REMETENTE"},        {"1", "EXPEDIDOR"},
                {"2", "RECEBEDOR"},        {"3", QString::fromUtf8("DESTINATÁRIO")},
                {"4", "EMITENTE DO CT-E"}, {"5", "TOMADOR DE SERVIÇO"}};
            f_.campo(QStringLiteral("Seguradora"), QRectF(kX, y, 70, kH), QStringLiteral("NOME DA SEGURADORA"),
                     em(seg, QStringLiteral("xSeg")));
            // The code serves as its own default, so one outside the table is printed as it came.
            f_.campo(QStringLiteral("ResponsavelSeguro"), QRectF(kX + 70, y, 42, kH), QString::fromUtf8("RESPONSÁVEL"),
                     resp.value(em(seg, QStringLiteral("respSeg")), em(seg, QStringLiteral("respSeg"))));
            f_.campo(QStringLiteral("Apolice"), QRectF(kX + 112, y, 42, kH), QString::fromUtf8("NÚMERO DA APÓLICE"),
                     em(seg, QStringLiteral("nApol")));
            f_.campo(QStringLiteral("Averbacao"), QRectF(kX + 154, y, kW - 154, kH),
                     QString::fromUtf8("NÚMERO DA AVERBAÇÃO"), em(seg, QStringLiteral("nAver")));
            y += kH;
        }
        return y + 1;
    }

    // The components go in three columns of 48 and the two totals in the 52 left on the right. The
    // whole section's height follows from the number of components, so the totals' boxes grow with
    // it.
    double componentes(double y) {
        f_.secao(QStringLiteral("ComponentesTitulo"), kX, y, kW,
                 QString::fromUtf8("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
        y += 3;
        _xmlNode* prest = grupo(QStringLiteral("vPrest"));
        const auto comps = filhos(prest, QStringLiteral("Comp"));
        // The count divided by three and rounded up, with three rows as the least: 10 components
        // give (10 + 2) / 3 = 4 rows, while 2 or none give 3. Rounding down would send the tenth
        // to a fourth column, over the totals.
        const int porColuna = std::max(3, int((comps.size() + 2) / 3));
        const double h = 3.2 + porColuna * f_.alturaLinha(pequena_), wc = 48;
        for (int c = 0; c < 3; ++c) {
            const double x = kX + c * wc;
            f_.caixa(QRectF(x, y, wc, h));
            f_.texto(QStringLiteral("ComponenteNome_Rotulo"), QRectF(x + 0.9, y + 0.3, 28, 2.4), QStringLiteral("NOME"),
                     Folha::Rotulo);
            f_.texto(QStringLiteral("ComponenteValor_Rotulo"), QRectF(x + 0.9, y + 0.3, wc - 1.8, 2.4),
                     QStringLiteral("VALOR"), Folha::Rotulo, Qt::AlignRight);
        }
        // Filled down each column before the next: with 4 rows, component index 5 goes to column 5
        // / 4 = 1, row 5 % 4 = 1.
        for (size_t i = 0; i < comps.size(); ++i) {
            const double x = kX + double(int(i) / porColuna) * wc,
                         yy = y + 3 + double(int(i) % porColuna) * f_.alturaLinha(pequena_);
            const QRectF r(x + 0.9, yy, wc - 1.8, f_.alturaLinha(pequena_));
            const QString valor = numero(em(comps[i], QStringLiteral("vComp")));
            // The name gets what the value leaves of the line, less 1, so a long name does not run
            // into the figure aligned on the right.
            f_.texto(QStringLiteral("Componente%1_Nome").arg(i + 1),
                     QRectF(r.x(), r.y(), r.width() - f_.largura(valor, pequena_) - 1, r.height()),
                     em(comps[i], QStringLiteral("xNome")), pequena_);
            f_.texto(QStringLiteral("Componente%1_Valor").arg(i + 1), r, valor, pequena_, Qt::AlignRight);
        }
        // Each total takes half of h, which keeps the bottom of the second level with the columns.
        const double xt = kX + 3 * wc, wt = kW - 3 * wc;
        f_.campo(QStringLiteral("ValorTotal"), QRectF(xt, y, wt, h / 2), QString::fromUtf8("VALOR TOTAL DO SERVIÇO"),
                 numero(em(prest, QStringLiteral("vTPrest"))), Qt::AlignRight, true);
        f_.campo(QStringLiteral("ValorReceber"), QRectF(xt, y + h / 2, wt, h / 2), QStringLiteral("VALOR A RECEBER"),
                 numero(em(prest, QStringLiteral("vRec"))), Qt::AlignRight, true);
        return y + h + 1;
    }

    // The six widths fill the row, 56 + 5 × 28 = 196. Its height is fixed: a tax group with few
    // values just leaves fields blank.
    double imposto(double y) {
        f_.secao(QStringLiteral("ImpostoTitulo"), kX, y, kW, QString::fromUtf8("INFORMAÇÕES RELATIVAS AO IMPOSTO"));
        y += 3;
        // ICMS holds a single child whose name tells the kind of taxation, such as ICMS00 or
        // ICMSOutraUF. That child supplies the values, and its name goes to situacaoTributaria.
        _xmlNode* icms = dfe::firstElement(primeiro(grupo(QStringLiteral("imp")), QStringLiteral("ICMS")));
        const QString g = icms ? dfe::localName(icms) : QString();
        // `b` is the name the same value has in the ICMSOutraUF group, tried when `a` is empty:
        // vBCOutraUF then fills "BASE DE CALCULO". A value found under neither name stays blank,
        // so it is not mistaken for a declared zero.
        auto val = [&](const char* a, const char* b = nullptr) {
            QString s = em(icms, QLatin1String(a));
            if (s.isEmpty() && b) s = em(icms, QLatin1String(b));
            return s.isEmpty() ? QString() : numero(s);
        };
        const struct {
            const char* elemento;
            const char* rotulo;
            double largura;
            QString valor;
        } campos[] = {
            {"SituacaoTributaria", "SITUAÇÃO TRIBUTÁRIA", 56, situacaoTributaria(g, em(icms, QStringLiteral("CST")))},
            {"BaseICMS", "BASE DE CALCULO", 28, val("vBC", "vBCOutraUF")},
            {"AliquotaICMS", "ALÍQ ICMS", 28, val("pICMS", "pICMSOutraUF")},
            {"ValorICMS", "VALOR ICMS", 28, val("vICMS", "vICMSOutraUF")},
            {"ReducaoBase", "% RED. BC ICMS", 28, val("pRedBC", "pRedBCOutraUF")},
            {"ICMSST", "ICMS ST", 28, val("vICMSSTRet")}};
        double x = kX;
        for (const auto& c : campos) {
            // Only the first field starts at kX, so the test aligns the tax situation's text to
            // the left and the figures to the right.
            f_.campo(QLatin1String(c.elemento), QRectF(x, y, c.largura, kH), QString::fromUtf8(c.rotulo), c.valor,
                     x == kX ? Qt::AlignLeft : Qt::AlignRight);
            x += c.largura;
        }
        return y + kH + 1;
    }

    // The list's order is the printing order and gives the documents their numbers: NF-e, paper
    // invoices, other documents, earlier CT-e. A group the XML lacks adds nothing, and the list
    // may be empty.
    std::vector<Documento> originarios() const {
        std::vector<Documento> docs;
        _xmlNode* infDoc = primeiro(inf_, QStringLiteral("infDoc"));
        for (_xmlNode* n : todos(infDoc, QStringLiteral("infNFe"))) {
            const QString c = em(n, QStringLiteral("chave"));
            // Series and number are cut from the access key, where 22 digits (state, year and
            // month, CNPJ, model) come before them. With "001" at positions 22 to 24 and
            // "000001234" at 25 to 33 the column shows "001/000001234", zeros included.
            docs.push_back({QStringLiteral("NF-E"), c, c.mid(22, 3) + u'/' + c.mid(25, 9)});
        }
        // Paper invoices and other documents have no access key to show, so they are listed under
        // the sender's CNPJ/CPF.
        const QString remetente = documentoDe(grupo(QStringLiteral("rem")));
        for (_xmlNode* n : todos(infDoc, QStringLiteral("infNF")))
            docs.push_back({QStringLiteral("NF"), remetente,
                            em(n, QStringLiteral("serie")) + u'/' + em(n, QStringLiteral("nDoc"))});
        for (_xmlNode* n : todos(infDoc, QStringLiteral("infOutros")))
            docs.push_back({juntaNaoVazios({em(n, QStringLiteral("tpDoc")), em(n, QStringLiteral("descOutros"))},
                                           QStringLiteral(" - ")),
                            remetente, em(n, QStringLiteral("nDoc"))});
        // An earlier CT-e is identified by its key alone; its number column stays empty.
        for (_xmlNode* n : todos(primeiro(inf_, QStringLiteral("docAnt")), QStringLiteral("idDocAntEle")))
            docs.push_back({QStringLiteral("CT-E ANTERIOR"), em(n, QStringLiteral("chCTe")), QString()});
        return docs;
    }

    // The transported documents in two columns; what the sheet cannot hold
    // goes on to further sheets under the head.
    double documentos(double y) {
        const std::vector<Documento> docs = originarios();
        // The 50 below `limite` are kept back for the foot, so 291 becomes 241.
        const double lh = f_.alturaLinha(pequena_), limite = kFimPagina - 50;
        size_t i = 0;
        // The test comes at the end so that a CT-e without documents still gets the section, with
        // its captions and empty rows.
        do {
            f_.secao(QStringLiteral("DocumentosTitulo"), kX, y, kW, QString::fromUtf8("DOCUMENTOS ORIGINÁRIOS"));
            y += 3;
            // The last of them leave room for the foot; the others fill the sheet.
            auto cabem = [&](double ate) { return size_t(std::max(1.0, std::floor((ate - y - 3.5) / lh))) * 2; };
            const size_t resto = docs.size() - i;
            const size_t estas = resto <= cabem(limite) ? resto : std::min(resto, cabem(kFimPagina - 2));
            // Two documents a row, rounded up: 7 take (7 + 1) / 2 = 4 rows. Three rows are drawn
            // at least, even if blank.
            const int linhas = std::max(3, int((estas + 1) / 2));
            const double h = 3.2 + linhas * lh;
            for (int c = 0; c < 2; ++c) {
                const double x = kX + c * kW / 2;
                f_.caixa(QRectF(x, y, kW / 2, h));
                f_.texto(QStringLiteral("DocumentoTipo_Rotulo"), QRectF(x + 0.9, y + 0.3, 16, 2.4),
                         QStringLiteral("TIPO DOC"), Folha::Rotulo);
                f_.texto(QStringLiteral("DocumentoEmitente_Rotulo"), QRectF(x + 18, y + 0.3, 50, 2.4),
                         QStringLiteral("CNPJ/CPF EMITENTE OU CHAVE"), Folha::Rotulo);
                f_.texto(QStringLiteral("DocumentoNumero_Rotulo"), QRectF(x + 70, y + 0.3, kW / 2 - 70.9, 2.4),
                         QString::fromUtf8("SÉRIE/NRO. DOCUMENTO"), Folha::Rotulo, Qt::AlignRight);
            }
            // k restarts on each sheet and sets the place; i runs on over all sheets and names the
            // elements, which keeps Documento1_Tipo and the like unique. Unlike the components,
            // documents fill across: k = 0 left, 1 right, 2 left on the next row.
            for (size_t k = 0; k < estas; ++k, ++i) {
                const Documento& d = docs[i];
                const double x = kX + double(k % 2) * kW / 2, yy = y + 3 + double(k / 2) * lh;
                const QString n = QString::number(i + 1);
                // cabe chooses a font for the column's width, so a 44-digit key or a long
                // description stays in its column; the line height remains that of the small font.
                f_.texto(QStringLiteral("Documento%1_Tipo").arg(n), QRectF(x + 0.9, yy, 16, lh), d.tipo,
                         f_.cabe(d.tipo, pequena_, 16));
                f_.texto(QStringLiteral("Documento%1_Emitente").arg(n), QRectF(x + 18, yy, 56, lh), d.emitente,
                         f_.cabe(d.emitente, pequena_, 56));
                f_.texto(QStringLiteral("Documento%1_Numero").arg(n), QRectF(x + 75, yy, kW / 2 - 75.9, lh), d.numero,
                         f_.cabe(d.numero, pequena_, kW / 2 - 75.9), Qt::AlignRight);
            }
            y += h + 1;
            // A further sheet repeats the head but not the stub, so it starts at 6 and not at 23.
            // y has to be taken from cabecalho again, or the next block would start at the old
            // sheet's height.
            if (i < docs.size()) {
                f_.novaPagina();
                y = cabecalho(6);
            }
        } while (i < docs.size());
        return y;
    }

    // The complemented, annulled or substituted CT-e, the observations, the
    // road modal and the reserved boxes.
    void rodape(double y) {
        // infCteComp is listed twice because its key may be in `chCTe` or in `chave`; the loop
        // prints a box for each entry that finds a key and skips the others. Each box moves the
        // rest of the foot down by 8, which the observations make up for.
        const struct {
            const char* grupo;
            const char* campo;
            const char* rotulo;
        } vinculos[] = {{"infCteComp", "chCTe", "CHAVE DO CT-E COMPLEMENTADO"},
                        {"infCteComp", "chave", "CHAVE DO CT-E COMPLEMENTADO"},
                        {"infCteAnu", "chCte", "CHAVE DO CT-E ANULADO"},
                        {"infCteSub", "chCte", "CHAVE DO CT-E SUBSTITUÍDO"}};
        for (const auto& vc : vinculos) {
            const QString chave = em(primeiro(inf_, QLatin1String(vc.grupo)), QLatin1String(vc.campo));
            if (chave.isEmpty()) continue;
            f_.campo(QStringLiteral("CTeVinculado"), QRectF(kX, y, kW, kH), QString::fromUtf8(vc.rotulo),
                     chaveAgrupada(chave));
            y += kH + 1;
        }
        _xmlNode* compl_ = grupo(QStringLiteral("compl"));
        QStringList obs;
        // The general text comes first, then the taxpayer's and the tax authority's notes as
        // "field: text". The field's name is an attribute of the note and the text a child
        // element, hence the two ways of reading.
        if (!em(compl_, QStringLiteral("xObs")).isEmpty()) obs << em(compl_, QStringLiteral("xObs"));
        for (_xmlNode* o : todos(compl_, QStringLiteral("ObsCont")))
            obs << atributo(o, "xCampo") + QStringLiteral(": ") + em(o, QStringLiteral("xTexto"));
        for (_xmlNode* o : todos(compl_, QStringLiteral("ObsFisco")))
            obs << atributo(o, "xCampo") + QStringLiteral(": ") + em(o, QStringLiteral("xTexto"));
        // The observations take up the slack between the documents and the foot, but at least 12.
        // With y at 200 they get 291 - 30 - 200 - 4 = 57 and y moves on to 261. The 30 kept back
        // hold the road modal's title, 3, its row and gap, 8, and the reserved boxes, 19.
        const double hObs = std::max(12.0, kFimPagina - 30 - y - 4);
        f_.secao(QStringLiteral("ObservacoesTitulo"), kX, y, kW, QString::fromUtf8("OBSERVAÇÕES"));
        f_.caixa(QRectF(kX, y + 3, kW, hObs));
        f_.linhas(QStringLiteral("Observacoes"), QRectF(kX + 0.9, y + 3.5, kW - 1.8, hObs - 0.6),
                  f_.quebra(obs.join(QStringLiteral("; ")), pequena_, kW - 1.8), pequena_);
        y += 3 + hObs + 1;
        _xmlNode* rodo = primeiro(inf_, QStringLiteral("rodo"));
        f_.secao(QStringLiteral("ModalTitulo"), kX, y, kW,
                 QString::fromUtf8("INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO"));
        y += 3;
        f_.campo(QStringLiteral("RNTRC"), QRectF(kX, y, 50, kH), QStringLiteral("RNTRC DA EMPRESA"),
                 em(rodo, QStringLiteral("RNTRC")));
        const QString lota = em(rodo, QStringLiteral("lota"));
        // Three outcomes: a CT-e without `lota` leaves the field blank, so "NÃO" is printed only
        // when the XML gives a value other than "1".
        f_.campo(QStringLiteral("Lotacao"), QRectF(kX + 50, y, 26, kH), QString::fromUtf8("LOTAÇÃO"),
                 lota.isEmpty() ? QString()
                 : lota == u"1" ? QStringLiteral("SIM")
                                : QString::fromUtf8("NÃO"));
        f_.campo(QStringLiteral("PrevisaoEntrega"), QRectF(kX + 76, y, 34, kH),
                 QStringLiteral("DATA PREVISTA DE ENTREGA"), data(em(rodo, QStringLiteral("dPrev"))));
        f_.caixa(QRectF(kX + 110, y, kW - 110, kH));
        f_.linhas(QStringLiteral("Legislacao"), QRectF(kX + 111, y + 0.8, kW - 112, kH - 1),
                  f_.quebra(QString::fromUtf8("ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE "
                                              "RODOVIÁRIO EM VIGOR"),
                            pequena_, kW - 112),
                  pequena_, Qt::AlignHCenter);
        y += kH + 1;
        // The height is whatever remains down to kFimPagina, so the two reserved boxes close the
        // sheet at the same edge wherever y has come to.
        f_.campo(QStringLiteral("UsoEmissor"), QRectF(kX, y, 130, kFimPagina - y),
                 QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E"), {});
        f_.campo(QStringLiteral("ReservadoFisco"), QRectF(kX + 130, y, kW - 130, kFimPagina - y),
                 QStringLiteral("RESERVADO AO FISCO"), {});
    }

    // Must stay declared before pequena_ and negrito_: members are initialised in the order of
    // declaration, and those two are fetched from it in the constructor.
    Folha f_;
    _xmlNode* raiz_;
    _xmlNode* inf_;
    QString chave_;
    // Numbers that f_ gave for its fonts, regular and bold at size 6. They are handles to pass
    // back to f_, not sizes.
    int pequena_, negrito_;
};

}  // namespace

// `d` stays alive through the drawing, as the Dacte works on its nodes. Any std::runtime_error,
// from the reading or from the drawing, leaves as ErroDacte with its message, so callers have one
// type to catch for a bad XML.
report::Layout layoutDacte(const QString& xml) {
    try {
        const Lido d = le(xml, QStringLiteral("infCte"), 3, "XML do CT-e inválido: ", "o texto não contém um CT-e");
        report::Layout l;
        // ImprimirDACTE gets the key back from this title by keeping its digits, so no other digit
        // may be added to it.
        l.title = QStringLiteral("DACTE ") + d.chave;
        Dacte(l, d.raiz, d.inf, d.chave).imprime();
        return l;
    } catch (const std::runtime_error& e) {
        throw ErroDacte(e.what());
    }
}

// The layout is complete before writePdf is entered, so an XML that cannot be read raises without
// a file being written.
void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) {
    report::writePdf(layoutDacte(xml), arquivoPdf);
}

void ImprimirDACTE(const QString& xml, const QString& impressora) {
    (void)impressora;  // the shell prints on the default printer
    const QString pasta = edoc::GetNomeDiretorioTemp();
    // Tested before the XML is read: with an empty folder the name below would lead to the current
    // directory.
    if (pasta.isEmpty()) throw ErroDacte("a pasta temporária dos documentos não está disponível");
    const report::Layout l = layoutDacte(xml);
    QString chave = l.title;
    // "DACTE " followed by the key is reduced to the key's digits, which also leaves nothing in
    // the file name that a path could not hold.
    chave.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // The name is joined to the folder without a separator, so the folder must end in one. It
    // depends on the key alone: printing the same CT-e again uses the same file, and nothing here
    // deletes it afterwards.
    const QString arquivo = pasta + QStringLiteral("DACTE-") + chave + QStringLiteral(".pdf");
    report::writePdf(l, arquivo);
    // The PDF is on disk by now and stays there if the printing fails; the exception carries the
    // reason MotivoFalhaImpressao gives.
    if (!ImprimeArquivo(arquivo))
        throw ErroDacte((QString::fromUtf8("o DACTE não pôde ser enviado à impressora: ") + MotivoFalhaImpressao()).toStdString());
}

}  // namespace edoc::impressao
