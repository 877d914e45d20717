/*
 * Turns the XML of an MDF-e into a printable layout, and that layout into a PDF. layoutDamdfe has
 * le read the text, then hands the nodes to a Damdfe that draws from top to bottom. Each drawing
 * step takes the height y where it may start and returns the height where the next one starts, so
 * the order of calls is the order on paper. Only the list of documents adds sheets, repeating the
 * head on each, and the sheets are numbered once that list is finished. Failures in reading or
 * drawing reach the caller as ErroDamdfe.
 */
#include "edoc/mdfe/print/damdfe.h"

#include "edoc/prints/shared/folha_auxiliar.h"

#include <dfe/xml.h>
#include <libxml/tree.h>
#include <report/devices.h>
#include <report/page.h>

#include <QMap>

#include <cmath>
#include <vector>

namespace edoc::mdfe {

using namespace edoc::auxiliar;

namespace {

// The content spans x from 7 to 203. kH is the height of one strip of captioned fields, and the
// widths within a strip have to add up to kW.
constexpr double kX = 7, kW = 196, kH = 7;
// The lowest y that the document rows may reach. Only documentos checks it; the blocks above the
// list are drawn without a page check.
constexpr double kFimPagina = 291;

// A document carried, as the list prints it.
struct Vinculado {
    // The label to print, the access key as it stands in the XML (grouped only when drawn), and
    // the town of unloading.
    QString tipo, chave, municipio;
};

// Draws one manifest onto one layout. It borrows the XML nodes and the layout, so both must
// outlive it.
class Damdfe {
public:
    Damdfe(report::Layout& l, _xmlNode* raiz, _xmlNode* inf, const QString& chave, bool ufsPercurso)
        : f_(l), raiz_(raiz), inf_(inf), chave_(chave), ufsPercurso_(ufsPercurso), pequena_(f_.fonte(6)) {}

    // The numbering comes last because the total in "%1/%2" is settled only after documentos has
    // added its sheets.
    void imprime() {
        double y = cabecalho(6);
        y = modal(y);
        y = complementos(y);
        documentos(y);
        f_.numeraFolhas(QStringLiteral("%1/%2"), Folha::Valor);
    }

private:
    // Reads a value by its path below the infMDFe node. The QR code and the protocol are read from
    // raiz_ instead.
    QString v(const QString& c) const { return em(inf_, c); }
    _xmlNode* grupo(const QString& nome) const { return filho(inf_, nome); }

    // The issuer, the title, the manifest's numbers, the key with its bar
    // code and the protocol: the head of every sheet.
    double cabecalho(double y) {
        // Without a QR code its column shrinks to nothing and the issuer's box takes the full 196;
        // with one, the box is 164 wide and the code gets 32.
        const QString qr = em(raiz_, QStringLiteral("qrCodMDFe"));
        const double wq = qr.isEmpty() ? 0 : 32, wa = kW - wq, h = 24;
        _xmlNode* emitente = grupo(QStringLiteral("emit"));
        _xmlNode* e = primeiro(emitente, QStringLiteral("enderEmit"));
        f_.caixa(QRectF(kX, y, wa, h));
        const int nomeFonte = f_.fonte(9, true);
        f_.texto(QStringLiteral("Emitente"), QRectF(kX + 2, y + 1.5, wa - 4, 4.5),
                 em(emitente, QStringLiteral("xNome")),
                 f_.cabe(em(emitente, QStringLiteral("xNome")), nomeFonte, wa - 4));
        QStringList linhas;
        // Empty lines are dropped, so an issuer without phone and e-mail leaves no gap, and long
        // ones are wrapped to the width left beside the QR code.
        for (const QString& l :
             QStringList{QStringLiteral("CNPJ: ") + documentoDe(emitente) + QStringLiteral("   IE: ") +
                             em(emitente, QStringLiteral("IE")),
                         logradouro(e, true), municipioCep(e),
                         juntaNaoVazios({em(e, QStringLiteral("fone")).isEmpty()
                                             ? QString()
                                             : QStringLiteral("Fone: ") + fone(em(e, QStringLiteral("fone"))),
                                         em(e, QStringLiteral("email"))},
                                        QStringLiteral("   "))})
            if (!l.isEmpty()) linhas << f_.quebra(l, Folha::Valor, wa - 4);
        f_.linhas(QStringLiteral("EnderecoEmitente"), QRectF(kX + 2, y + 7, wa - 4, h - 7.5), linhas, Folha::Valor);
        if (!qr.isEmpty()) {
            // The box is 34 high, the 24 of the issuer plus the 10 of the title strip, since both
            // of those stop at wa and leave this column free.
            f_.caixa(QRectF(kX + wa, y, wq, h + 10));
            f_.qrCode(qr, QRectF(kX + wa + 1.5, y + 1.5, wq - 3, wq - 3));
        }
        y += h;
        f_.caixa(QRectF(kX, y, wa, 10));
        f_.texto(QStringLiteral("Titulo"), QRectF(kX + 2, y + 0.5, 40, 9), QStringLiteral("DAMDFE"),
                 f_.fonte(14, true));
        const int sub = f_.fonte(7);
        const QStringList subtitulo = f_.quebra(
            QString::fromUtf8("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), sub, wa - 44);
        // The height of the wrapped subtitle is measured first so that it can be centred in the
        // strip of 10; a subtitle 6 high would start 2 below the top of the strip. The added 0.01
        // keeps the rectangle a hair taller than its lines.
        const double hs = subtitulo.size() * f_.alturaLinha(sub);
        f_.linhas(QStringLiteral("Subtitulo"), QRectF(kX + 42, y + (10 - hs) / 2, wa - 44, hs + 0.01), subtitulo, sub,
                  Qt::AlignHCenter);
        y += 10;
        QStringList carrega;
        for (_xmlNode* m : todos(grupo(QStringLiteral("ide")), QStringLiteral("infMunCarrega")))
            carrega << em(m, QStringLiteral("xMunCarrega"));
        // The seven fixed widths add up to 140, which leaves 56 for the towns of loading. A change
        // to one width has to be made up in the last one.
        f_.linhaDeCampos(
            kX, y, kH,
            {{"Modelo", "MODELO", 16, v(QStringLiteral("ide/mod"))},
             {"Serie", "SÉRIE", 14, v(QStringLiteral("ide/serie"))},
             {"Numero", "NÚMERO", 22, v(QStringLiteral("ide/nMDF"))},
             {"FolhaCampo", "FL", 14, QString()},
             {"Emissao", "DATA E HORA DE EMISSÃO", 36, dataHora(v(QStringLiteral("ide/dhEmi")))},
             {"UFIni", "UF CARREG.", 18, v(QStringLiteral("ide/UFIni"))},
             {"UFFim", "UF DESCARREG.", 20, v(QStringLiteral("ide/UFFim"))},
             {"MunicipioCarregamento", "MUNICÍPIO DE CARREGAMENTO", kW - 140, carrega.join(QStringLiteral(", "))}});
        // Lies inside the FL field, which is left empty above and runs from 52 to 66 after kX (16
        // + 14 + 22 = 52). If the widths before FL change, this offset must change with them.
        f_.lugarDaFolha(QRectF(kX + 52.9, y + kH - 4.2, 12.2, 4));
        y += kH;
        f_.secao(QStringLiteral("ControleFiscoTitulo"), kX, y + 0.5, kW, QStringLiteral("CONTROLE DO FISCO"));
        y += 3.5;
        f_.caixa(QRectF(kX, y, kW, 12));
        f_.codigoBarras(chave_, QRectF(kX + 30, y + 1, kW - 60, 10));
        y += 12;
        f_.campo(QStringLiteral("ChaveAcesso"), QRectF(kX, y, 120, kH), QStringLiteral("CHAVE DE ACESSO"),
                 chaveAgrupada(chave_), Qt::AlignHCenter, true);
        // A manifest without a protocol gets an empty field, not a lone " - " with no number or
        // date around it.
        const QString protocolo = em(raiz_, QStringLiteral("infProt/nProt"));
        f_.campo(QStringLiteral("Protocolo"), QRectF(kX + 120, y, kW - 120, kH),
                 QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO"),
                 protocolo.isEmpty()
                     ? QString()
                     : protocolo + QStringLiteral(" - ") + dataHora(em(raiz_, QStringLiteral("infProt/dhRecbto"))),
                 Qt::AlignHCenter);
        y += kH;
        f_.texto(QStringLiteral("Consulta"), QRectF(kX, y + 0.3, kW, 3),
                 QStringLiteral("Consulta de autenticidade em https://dfe-portal.svrs.rs.gov.br/MDFE/Consulta"),
                 pequena_, Qt::AlignHCenter);
        // The head has a fixed height whether or not there is a QR code: started at 6 it returns
        // 73.5 (24 + 10 + 7 + 3.5 + 12 + 7 + 4 further down).
        return y + 4;
    }

    // A table of two columns with captions over its rows, in a box.
    double tabela(const QString& elemento, double x, double y, double w, const QStringList& rotulos,
                  const std::vector<double>& larguras, const std::vector<QStringList>& linhas, int minimo) {
        // The box keeps room for at least `minimo` rows, so a short table shows blank rows instead
        // of shrinking. The number of columns comes from the lists passed in; `larguras` needs an
        // entry for each caption and each cell of a row, as it is indexed without a check.
        const double lh = f_.alturaLinha(pequena_), h = 3 + std::max<double>(minimo, double(linhas.size())) * lh + 0.5;
        f_.caixa(QRectF(x, y, w, h));
        double cx = x + 0.9;
        for (int c = 0; c < rotulos.size(); ++c) {
            f_.texto(elemento + QStringLiteral("_Rotulo"), QRectF(cx, y + 0.3, larguras[size_t(c)] - 1, 2.4),
                     rotulos[c], Folha::Rotulo);
            cx += larguras[size_t(c)];
        }
        for (size_t r = 0; r < linhas.size(); ++r) {
            cx = x + 0.9;
            for (int c = 0; c < linhas[r].size(); ++c) {
                const QString& t = linhas[r][c];
                // Cells are named by row and column counted from 1, so Veiculo1_2 is the RNTRC of
                // the first vehicle. The cell's font comes from cabe, given the text and the width
                // of the column less 1.
                f_.texto(elemento + QString::number(r + 1) + u'_' + QString::number(c + 1),
                         QRectF(cx, y + 3 + double(r) * lh, larguras[size_t(c)] - 1, lh), t,
                         f_.cabe(t, pequena_, larguras[size_t(c)] - 1));
                cx += larguras[size_t(c)];
            }
        }
        return h;
    }

    // Draws the totals, then vehicles and drivers side by side, then the toll vouchers. Tables
    // without rows are still drawn, with blank lines.
    double modal(double y) {
        f_.secao(QStringLiteral("ModalTitulo"), kX, y, kW, QString::fromUtf8("Modal Rodoviário de Carga"));
        y += 3;
        _xmlNode* tot = grupo(QStringLiteral("tot"));
        // Only the code "02" prints as TON; any other value, a missing one included, prints as KG.
        const QString unidadePeso = em(tot, QStringLiteral("cUnid")) == u"02" ? QStringLiteral("TON")
                                                                              : QStringLiteral("KG");
        // A null caption marks the weight, whose caption is put together in the loop because it
        // carries the unit.
        const struct {
            const char* elemento;
            const char* rotulo;
            QString valor;
        } totais[] = {
            {"QtdeCTe", "QTD. CT-e", em(tot, QStringLiteral("qCTe"))},
            {"QtdeNFe", "QTD. NF-e", em(tot, QStringLiteral("qNFe"))},
            {"QtdeMDFe", "QTD. MDF-e", em(tot, QStringLiteral("qMDFe"))},
            {"PesoTotal", nullptr, numero(em(tot, QStringLiteral("qCarga")), 4)},
            {"ValorCarga", "VALOR TOTAL DA CARGA", QStringLiteral("R$ ") + numero(em(tot, QStringLiteral("vCarga")))}};
        const double w = kW / 5;
        int i = 0;
        for (const auto& t : totais) {
            f_.campo(QLatin1String(t.elemento), QRectF(kX + i * w, y, w, kH),
                     t.rotulo ? QString::fromUtf8(t.rotulo) : QStringLiteral("PESO TOTAL (%1)").arg(unidadePeso),
                     t.valor, Qt::AlignRight);
            ++i;
        }
        y += kH + 1;
        _xmlNode* rodo = primeiro(inf_, QStringLiteral("rodo"));
        // The RNTRC given for the carrier stands in for a vehicle whose own "prop" group has none.
        const QString rntrc = em(primeiro(rodo, QStringLiteral("infANTT")), QStringLiteral("RNTRC"));
        std::vector<QStringList> veiculos, condutores;
        // The towing vehicle is collected before the trailers, so it takes the first row of the
        // table.
        for (const char* g : {"veicTracao", "veicReboque"})
            for (_xmlNode* vei : todos(rodo, QLatin1String(g))) {
                const QString proprio = em(primeiro(vei, QStringLiteral("prop")), QStringLiteral("RNTRC"));
                veiculos.push_back({em(vei, QStringLiteral("placa")), proprio.isEmpty() ? rntrc : proprio});
            }
        for (_xmlNode* c : todos(rodo, QStringLiteral("condutor")))
            condutores.push_back({documento(em(c, QStringLiteral("CPF"))), em(c, QStringLiteral("xNome"))});
        f_.secao(QStringLiteral("VeiculoTitulo"), kX, y, kW / 2, QString::fromUtf8("Veículo"));
        f_.secao(QStringLiteral("CondutorTitulo"), kX + kW / 2, y, kW / 2, QStringLiteral("Condutor"));
        y += 3;
        const double h1 = tabela(QStringLiteral("Veiculo"), kX, y, kW / 2,
                                 {QStringLiteral("PLACA"), QStringLiteral("RNTRC")}, {40, kW / 2 - 40}, veiculos, 3);
        const double h2 = tabela(QStringLiteral("Condutor"), kX + kW / 2, y, kW / 2,
                                 {QStringLiteral("CPF"), QStringLiteral("NOME")}, {30, kW / 2 - 30}, condutores, 3);
        // The next block starts below the taller of the two tables. With two vehicles and five
        // drivers the left box keeps its minimum of three rows, the right one grows to five, and y
        // moves on by the height of five.
        y += std::max(h1, h2) + 1;
        std::vector<QStringList> pedagios;
        for (_xmlNode* d : todos(rodo, QStringLiteral("disp"))) {
            // The payer is taken from the CNPJ, failing that from the CPF, and failing both the
            // issuer's own document is printed.
            QString pagante = em(d, QStringLiteral("CNPJPg"));
            if (pagante.isEmpty()) pagante = em(d, QStringLiteral("CPFPg"));
            pedagios.push_back({pagante.isEmpty() ? documentoDe(grupo(QStringLiteral("emit"))) : documento(pagante),
                                documento(em(d, QStringLiteral("CNPJForn"))), em(d, QStringLiteral("nCompra"))});
        }
        f_.secao(QStringLiteral("ValePedagioTitulo"), kX, y, kW, QString::fromUtf8("Vale Pedágio"));
        y += 3;
        y += tabela(QStringLiteral("ValePedagio"), kX, y, kW,
                    {QStringLiteral("RESPONSÁVEL CNPJ"), QStringLiteral("FORNECEDORA CNPJ"),
                     QString::fromUtf8("Nº COMPROVANTE")},
                    {60, 60, kW - 120}, pedagios, 1) +
             1;
        return y;
    }

    // Insurance, the predominant product, the route and the observations.
    double complementos(double y) {
        // Without insurance the strip is left out and y does not move, so the next block closes
        // up. The product below works the same way.
        if (_xmlNode* seg = grupo(QStringLiteral("seg"))) {
            // A code outside this table is printed as it stands, because value() gets the code
            // itself as its default.
            static const QMap<QString, QString> resp{{"1", "EMITENTE DO MDF-E"}, {"2", "CONTRATANTE DO SERVIÇO"}};
            _xmlNode* infSeg = primeiro(seg, QStringLiteral("infSeg"));
            f_.campo(QStringLiteral("ResponsavelSeguro"), QRectF(kX, y, 48, kH),
                     QString::fromUtf8("RESPONSÁVEL PELO SEGURO"),
                     resp.value(em(seg, QStringLiteral("respSeg")), em(seg, QStringLiteral("respSeg"))));
            f_.campo(QStringLiteral("Seguradora"), QRectF(kX + 48, y, 78, kH), QStringLiteral("SEGURADORA"),
                     juntaNaoVazios({em(infSeg, QStringLiteral("xSeg")), documentoDe(infSeg)}, QStringLiteral(" - ")));
            f_.campo(QStringLiteral("Apolice"), QRectF(kX + 126, y, 35, kH), QString::fromUtf8("Nº DA APÓLICE"),
                     em(seg, QStringLiteral("nApol")));
            QStringList averbacoes;
            // One insurance may carry several endorsement numbers; they share a single field,
            // separated by commas.
            for (_xmlNode* a : filhos(seg, QStringLiteral("nAver"))) averbacoes << dfe::textOf(a);
            f_.campo(QStringLiteral("Averbacao"), QRectF(kX + 161, y, kW - 161, kH),
                     QString::fromUtf8("Nº DA AVERBAÇÃO"), averbacoes.join(QStringLiteral(", ")));
            y += kH;
        }
        if (_xmlNode* p = grupo(QStringLiteral("prodPred"))) {
            f_.campo(QStringLiteral("ProdutoPredominante"), QRectF(kX, y, 110, kH),
                     QStringLiteral("PRODUTO PREDOMINANTE"),
                     juntaNaoVazios({em(p, QStringLiteral("tpCarga")), em(p, QStringLiteral("xProd"))},
                                    QStringLiteral(" - ")));
            f_.campo(QStringLiteral("CEPCarregamento"), QRectF(kX + 110, y, 43, kH),
                     QStringLiteral("CEP DE CARREGAMENTO"),
                     cep(em(primeiro(p, QStringLiteral("infLocalCarrega")), QStringLiteral("CEP"))));
            f_.campo(QStringLiteral("CEPDescarregamento"), QRectF(kX + 153, y, kW - 153, kH),
                     QStringLiteral("CEP DE DESCARREGAMENTO"),
                     cep(em(primeiro(p, QStringLiteral("infLocalDescarrega")), QStringLiteral("CEP"))));
            y += kH;
        }
        // Once asked for, the strip is printed even when the manifest names no state on the way;
        // the field is then blank.
        if (ufsPercurso_) {
            QStringList ufs;
            for (_xmlNode* p : todos(grupo(QStringLiteral("ide")), QStringLiteral("infPercurso")))
                ufs << em(p, QStringLiteral("UFPer"));
            f_.campo(QStringLiteral("Percurso"), QRectF(kX, y, kW, kH), QStringLiteral("UFs DE PERCURSO"),
                     ufs.join(QStringLiteral(" / ")));
            y += kH;
        }
        y += 1;
        f_.secao(QStringLiteral("ObservacoesTitulo"), kX, y, kW, QString::fromUtf8("Observação"));
        y += 3;
        // The text for the tax office comes before the complementary one, each starting on its own
        // line; when one is empty no blank line is left for it.
        const QString obs = juntaNaoVazios(
            {v(QStringLiteral("infAdic/infAdFisco")), v(QStringLiteral("infAdic/infCpl"))}, QStringLiteral("\n"));
        QStringList ls = f_.quebra(obs, pequena_, kW - 1.8);
        // Six lines are the most that are printed. Together with the minimum of three below, this
        // keeps the box between three and six lines high, so that a long text can't push the
        // documents off the first sheet.
        if (ls.size() > 6) ls = ls.mid(0, 6);
        const double h = std::max(3, int(ls.size())) * f_.alturaLinha(pequena_) + 1;
        f_.caixa(QRectF(kX, y, kW, h));
        f_.linhas(QStringLiteral("Observacoes"), QRectF(kX + 0.9, y + 0.5, kW - 1.8, h - 0.5), ls, pequena_);
        return y + h + 1;
    }

    // Flattens the towns and their documents into one list in the order of the XML, repeating the
    // town on each entry. A town with two CT-e and one NF-e gives three entries with the same
    // municipio.
    std::vector<Vinculado> vinculados() const {
        std::vector<Vinculado> docs;
        // Maps the name of a document's element to the label printed and to the child that holds
        // its key. Other children of the town, such as its name, are not in the table and are
        // skipped.
        static const QMap<QString, std::pair<QString, QString>> tipos{
            {"infCTe", {"CT-e", "chCTe"}}, {"infNFe", {"NF-e", "chNFe"}}, {"infMDFeTransp", {"MDF-e", "chMDFe"}}};
        for (_xmlNode* m : todos(grupo(QStringLiteral("infDoc")), QStringLiteral("infMunDescarga"))) {
            const QString cidade = em(m, QStringLiteral("xMunDescarga"));
            for (_xmlNode* d = dfe::firstElement(m); d; d = dfe::nextElement(d)) {
                const auto t = tipos.constFind(dfe::localName(d));
                if (t != tipos.constEnd()) docs.push_back({t->first, em(d, t->second), cidade});
            }
        }
        return docs;
    }

    // The documents carried, each with its town of unloading; what the
    // sheet cannot hold goes on to further sheets under the head.
    void documentos(double y) {
        // Fills the sheet with as many rows as fit, then goes on under a new head. The loop tests
        // at its end, so a manifest without documents still gets the title and a box of three
        // blank rows.
        const std::vector<Vinculado> docs = vinculados();
        const double lh = f_.alturaLinha(pequena_);
        size_t i = 0;
        do {
            f_.secao(QStringLiteral("DocumentosTitulo"), kX, y, kW,
                     QString::fromUtf8("Relação dos documentos fiscais vinculados"));
            y += 3;
            // After a new head the box starts at 76.5, so with a line height of 2.5 there would be
            // room for floor(211 / 2.5) = 84 rows. The minimum of one row makes sure each pass
            // moves on; with zero, the loop would add sheets for ever.
            const size_t cabem = size_t(std::max(1.0, std::floor((kFimPagina - y - 3.5) / lh)));
            const size_t estas = std::min(docs.size() - i, cabem);
            const double h = 3.2 + std::max<double>(3, double(estas)) * lh;
            f_.caixa(QRectF(kX, y, kW, h));
            f_.texto(QStringLiteral("DocumentoTipo_Rotulo"), QRectF(kX + 0.9, y + 0.3, 16, 2.4),
                     QStringLiteral("TP DOC."), Folha::Rotulo);
            f_.texto(QStringLiteral("DocumentoChave_Rotulo"), QRectF(kX + 18, y + 0.3, 100, 2.4),
                     QStringLiteral("CHAVE DE ACESSO"), Folha::Rotulo);
            f_.texto(QStringLiteral("DocumentoMunicipio_Rotulo"), QRectF(kX + 120, y + 0.3, 70, 2.4),
                     QString::fromUtf8("MUNICÍPIO DE DESCARREGAMENTO"), Folha::Rotulo);
            // k restarts on each sheet and sets the height of the row, while i runs on over the
            // whole list. The element names use i, so they stay unique across sheets.
            for (size_t k = 0; k < estas; ++k, ++i) {
                const double yy = y + 3 + double(k) * lh;
                const QString n = QString::number(i + 1);
                f_.texto(QStringLiteral("Documento%1_Tipo").arg(n), QRectF(kX + 0.9, yy, 16, lh), docs[i].tipo,
                         pequena_);
                f_.texto(QStringLiteral("Documento%1_Chave").arg(n), QRectF(kX + 18, yy, 100, lh),
                         chaveAgrupada(docs[i].chave), pequena_);
                f_.texto(QStringLiteral("Documento%1_Municipio").arg(n), QRectF(kX + 120, yy, kW - 121, lh),
                         docs[i].municipio, f_.cabe(docs[i].municipio, pequena_, kW - 121));
            }
            // A new sheet is opened only when rows are left, so a list that exactly fills the page
            // is not followed by an empty one.
            if (i < docs.size()) {
                f_.novaPagina();
                y = cabecalho(6);
            }
        } while (i < docs.size());
    }

    // Must stay declared before pequena_: members are initialised in the order of declaration, and
    // pequena_ is obtained from f_.
    Folha f_;
    _xmlNode* raiz_;
    _xmlNode* inf_;
    QString chave_;
    bool ufsPercurso_;
    int pequena_;
};

}  // namespace

// ErroDamdfe is raised for any std::runtime_error in here, whether from reading or from drawing,
// with its message kept. Exceptions of other kinds pass through unchanged.
report::Layout layoutDamdfe(const QString& xml, bool ufsPercurso) {
    try {
        const Lido d = le(xml, QStringLiteral("infMDFe"), 4, "XML do MDF-e inválido: ", "o texto não contém um MDF-e");
        report::Layout l;
        l.title = QStringLiteral("DAMDFE ") + d.chave;
        // The drawing object lives only for this statement, while `d` and `l`, which it refers to,
        // are still alive.
        Damdfe(l, d.raiz, d.inf, d.chave, ufsPercurso).imprime();
        return l;
    } catch (const std::runtime_error& e) {
        throw ErroDamdfe(e.what());
    }
}

// The layout is complete before writePdf is called, so a text that is no MDF-e raises ErroDamdfe
// before any writing starts. Errors from writePdf itself are not turned into ErroDamdfe.
void exportarDAMDFEParaPDF(const QString& xml, const QString& arquivoPdf, bool ufsPercurso) {
    report::writePdf(layoutDamdfe(xml, ufsPercurso), arquivoPdf);
}

}  // namespace edoc::mdfe
