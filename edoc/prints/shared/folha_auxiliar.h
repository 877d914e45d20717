#pragma once
// What the auxiliary documents (DANFE, DACTE, DAMDFE) share: reading the
// authorised XML by local names, the Brazilian formats of their fields, and a
// sheet that lays out boxes with a caption over their value, wrapped texts and
// bar codes straight onto A4 pages (millimetres from the page's top-left).

#include <dfe/xml.h>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

struct _xmlNode;

namespace report {
struct Layout;
}

namespace edoc::auxiliar {

// An auxiliary document's XML read (no DTD, no entities), its `elemento`
// ("infNFe") at the root or below it, and the key of that element's Id.
struct Lido {
    dfe::XmlDoc doc;
    _xmlNode* raiz = nullptr;
    _xmlNode* inf = nullptr;
    QString chave;
};
// Raises std::runtime_error: `invalido` with the parser's message, or `ausente`.
Lido le(const QString& xml, const QString& elemento, int prefixoId, const char* invalido, const char* ausente);

// The first element of that local name below `n` (depth first), or null.
_xmlNode* primeiro(_xmlNode* n, const QString& nome);
// Every element of that local name below `n`, in document order.
std::vector<_xmlNode*> todos(_xmlNode* n, const QString& nome);
// The children of `n` of that local name.
std::vector<_xmlNode*> filhos(_xmlNode* n, const QString& nome);
// The text at a path of local names ("enderEmit/xMun"), each step the first
// descendant of that name; empty when a step is missing.
QString em(_xmlNode* n, const QString& caminho);
QString atributo(_xmlNode* n, const char* nome);
// The first child of `n` of that local name (a document's own group, not a party's), or null.
_xmlNode* filho(_xmlNode* n, const QString& nome);

// The parts that are not blank, trimmed, joined by `separador`.
QString juntaNaoVazios(const QStringList& partes, const QString& separador);
// An address group's street and number, then its complement and, with
// `bairro`, its district: "Rua A, 12 - Sala 3 - Centro".
QString logradouro(_xmlNode* endereco, bool bairro = false);
// Its town and state, then its postal code: "Jataí - GO - CEP 75800-000".
QString municipioCep(_xmlNode* endereco);

// CNPJ and CPF with their punctuation (other texts as they are).
QString documento(const QString& numero);
// The CNPJ of a party, else its CPF, else its foreign id.
QString documentoDe(_xmlNode* parte);
// A decimal of the XML in the Brazilian form with `casas` places; empty stays empty.
QString numero(const QString& v, int casas = 2);
// "2026-12-28T09:00:05-04:00" as "28/12/2026 09:00:05", "28/12/2026", "09:00:05".
QString dataHora(const QString& v);
QString data(const QString& v);
QString hora(const QString& v);
QString cep(const QString& v);
QString fone(const QString& v);
// The access key in groups of four digits.
QString chaveAgrupada(const QString& chave);

// The bars of a Code 128 symbol of `dados` fitted to `area`, left to right.
std::vector<QRectF> barras(const QString& dados, const QRectF& area);

class Folha {
public:
    // Fonts every sheet has: captions, values, bold values, section titles.
    enum { Rotulo = 0, Valor = 1, Negrito = 2, Secao = 3 };

    explicit Folha(report::Layout& layout);
    // Adds a sheet and lays out on it from now on.
    void novaPagina();
    int pagina() const { return atual_ + 1; }  // 1-based, the sheet being laid out
    int paginas() const;
    // Lays out on an earlier sheet (1-based) from now on.
    void irPara(int pagina);

    int fonte(double pontos, bool negrito = false);
    double alturaLinha(int fonte) const;
    double largura(const QString& texto, int fonte) const;
    // The first of the font `fonte` and smaller sizes of it, down to `minimo`
    // points, in which `texto` fits `largura` on one line (`minimo` when none does).
    int cabe(const QString& texto, int fonte, double largura, double minimo = 4);
    // The font (`fonte` or a smaller size, down to `minimo` points) in which
    // `texto` takes at most `maximo` lines at that width, with those lines;
    // at `minimo` the lines past `maximo` are left out.
    std::pair<int, QStringList> emLinhas(const QString& texto, int fonte, double largura, int maximo,
                                         double minimo = 6);
    // The lines of `texto` at that width (its own line breaks kept).
    QStringList quebra(const QString& texto, int fonte, double largura) const;

    void caixa(const QRectF& r, double pena = 0.2);
    void linha(const QPointF& a, const QPointF& b, double pena = 0.2);
    void tracejada(double x1, double x2, double y);
    // One line of text, on the page being laid out.
    void texto(const QString& elemento, const QRectF& r, const QString& t, int fonte, int alinhamento = Qt::AlignLeft);
    // `linhas` one under the other from the top of `r`, as many as fit; the
    // lines that did not fit are returned.
    QStringList linhas(const QString& elemento, const QRectF& r, const QStringList& linhas, int fonte,
                       int alinhamento = Qt::AlignLeft);
    // A box with its caption at the top and its value below: a value too
    // wide for the box takes a smaller font, then a second line where the box
    // has room for one.
    void campo(const QString& elemento, const QRectF& r, const QString& rotulo, const QString& valor,
               int alinhamento = Qt::AlignLeft, bool negrito = false);
    // One row of fields from `x`, each `largura` wide.
    struct Campo {
        const char* elemento;
        const char* rotulo;  // UTF-8
        double largura;
        QString valor;
        int alinhamento = Qt::AlignLeft;
    };
    void linhaDeCampos(double x, double y, double altura, const std::vector<Campo>& campos, bool negrito = false);
    // Rows of them one under the other; returns where the last ends.
    double linhasDeCampos(double x, double y, double altura, const std::vector<std::vector<Campo>>& linhas);
    // Where the sheet's number goes on the sheet being laid out; numeraFolhas
    // writes "n/m" there (by `modelo`) once every sheet is laid out.
    void lugarDaFolha(const QRectF& r);
    void numeraFolhas(const QString& modelo, int fonte, int alinhamento = Qt::AlignLeft);
    // The bold caption of a block, above it.
    void secao(const QString& elemento, double x, double y, double w, const QString& titulo);
    // The Code 128 bars of `dados` fitted to `area`.
    void codigoBarras(const QString& dados, const QRectF& area);
    // A QR code of `dados`, square, at the top-left of `area`.
    void qrCode(const QString& dados, const QRectF& area);

private:
    void item(int kind, const QRectF& r, const QString& t, int fonte, int alinhamento, const QString& elemento);
    report::Layout& l_;
    int atual_ = -1;
    std::vector<std::pair<int, QRectF>> folhas_;
};

}  // namespace edoc::auxiliar
