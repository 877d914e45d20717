/*
 * Writes waybill text at line and column positions of a paged output, with the current line kept
 * in CompositorRomaneio::linha. Writing never moves that line: the steps call avanca to move down
 * and quebra to start a new page when the limit is reached. Field values pass through texto and
 * valor, which give an empty text or 0 for a closed or empty query, and then through the masks of
 * fmt. resumoRomaneio needs the weighing range that faixaPesagens stores in DadosRomaneio.
 * escreveCabecalho keeps its own line counter and makes no page-break check.
 */
#include "purchase/orders/waybills/compositor_romaneio.h"

#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/romaneio_pesagem_sql.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>

#include <QHash>

#include <cstring>
#include <string>
#include <vector>

namespace purchase::waybills {

CompositorRomaneio::CompositorRomaneio(textprint::TextPages& r, int quebra) : rd(r), limite_(quebra) {}

void CompositorRomaneio::quebra() {
    if (linha < limite_) return;
    rd.Novapagina();
    linha = 1;
    rd.Imp(linha, 1, QString());
    linha = 2;
}

void CompositorRomaneio::escreve(int coluna, const QString& t) { rd.Imp(linha, coluna, t); }

void CompositorRomaneio::escreveF(int coluna, const QString& t, unsigned estilo) { rd.ImpF(linha, coluna, t, estilo); }

void CompositorRomaneio::regua(int tamanho) { rd.Imp(linha, 1, RepeteCaractere(QLatin1Char('-'), tamanho)); }

QString dataLote(const QString& texto, const QString& fallback, bool semFallback, bool hora) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        // The original text is quoted, not the trimmed one, so a value made only of spaces shows
        // as such in the message.
        if (semFallback) throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(texto, hora ? "time" : "date"));
        return fallback;
    }
    if (hora) {
        // The whole text must match the format: "07:05" passes, while "07:05:00" raises the
        // conversion error even when a fallback was given, since the fallback serves blank texts
        // only.
        const QTime h = QTime::fromString(t, QStringLiteral("HH:mm"));
        if (!h.isValid()) throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(texto));
        return h.toString(QStringLiteral("HH:mm"));
    }
    QDateTime d;
    if (!data::tryStrToDateTime(t, d)) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

void faixaPesagens(DadosRomaneio& d, CompositorRomaneio& c) {
    TQuery* p = d.Q_Principal;
    if (!p->Active()) p->Open();
    // A last id set beforehand is kept, which lets a caller limit the range. Last comes before
    // First because the body is then read from the first weighing. With no weighings both ids end
    // as 0.
    if (d.ultima_cabeca == 0) {
        p->Last();
        d.ultima_cabeca = valor(p, "ID_CARCACA_PESAGEM");
    }
    p->First();
    d.primeira_cabeca = valor(p, "ID_CARCACA_PESAGEM");
    c.meiaLinha = false;
    c.offset = 0;
}

void escreveObservacao(CompositorRomaneio& c, const QString& obs) {
    c.escreve(1, QStringLiteral("OBS:"));
    if (obs.size() <= 75) {
        c.escreve(14, obs);
        return;
    }
    c.escreve(14, obs.left(75));
    c.avanca();
    // The second line takes characters 76 to 225, so a note of 230 characters loses its last 5.
    c.escreve(14, obs.mid(75, 150));
}

void linhaQuantidade(CompositorRomaneio& c, TQuery* t, const char* mascaraTotal, const char* mascaraCabecas) {
    c.escreve(1, QStringLiteral("QUANT. DE ANIMAIS:"));
    // The widths keep the captions clear: the heads fill columns 20 to 26, the total 35 to 44 and
    // the mean 57 to 66, each ending before the next text.
    c.escreve(20, fmtDireita(mascaraCabecas, t, "Qtde Cabeças", 7));
    c.escreve(29, QStringLiteral("TOTAL:"));
    c.escreve(35, fmtDireita(mascaraTotal, t, "Total Final", 10));
    c.escreve(47, QStringLiteral("Kg"));
    c.escreve(51, QStringLiteral("MEDIA:"));
    c.escreve(57, fmtDireita("########0.00", t, "Média", 10));
    c.escreve(69, QStringLiteral("Kg"));
}

void resumoRomaneio(DadosRomaneio& d, CompositorRomaneio& c, const QVariant& lote, int regra,
                    const char* mascaraTotal, const char* mascaraCabecas) {
    c.avanca(2);
    c.quebra();
    // The two-line advance and the page check have already happened here, so the position moves
    // even when no species is counted and no summary is printed.
    if (quantidadeEspecies(lote, d.primeira_cabeca, d.ultima_cabeca) <= 0) return;
    d.abreTotal(d.Q_Totalizacao, lote, 0);
    c.escreve(1, QStringLiteral("RESUMO"));
    c.avanca();
    c.quebra();
    c.regua(regra);
    c.quebra();
    c.avanca();
    c.quebra();
    linhaQuantidade(c, d.Q_Totalizacao, mascaraTotal, mascaraCabecas);
}

double num(const QVariant& v) { return data::isNullValue(v) ? 0.0 : data::variantToFloat(v); }

QString texto(TQuery* q, const char* campo) {
    if (!q->Active() || q->IsEmpty()) return {};
    return q->FieldByName(QString::fromUtf8(campo))->AsString();
}

double valor(TQuery* q, const char* campo) {
    if (!q->Active() || q->IsEmpty()) return 0;
    return num(q->FieldByName(QString::fromUtf8(campo))->Value());
}

namespace {

// The masks are a handful of literals: each is made a text once a thread,
// found again by its address (its text checked) or else by its text.
const QString& mascaraDe(const char* mascara) {
    struct Feita {
        const char* endereco;
        std::string chave;
        QString texto;
    };
    // One list per thread, so no lock is needed. The returned reference points into this vector,
    // and a later call may move or clear its entries, so it must be used at once, as fmt does.
    thread_local std::vector<Feita> feitas;
    for (const Feita& f : feitas)
        if (f.endereco == mascara && std::strcmp(f.chave.c_str(), mascara) == 0) return f.texto;
    for (Feita& f : feitas)
        if (f.chave == mascara) {
            // The same mask text came from another address. Storing the new address lets the next
            // call from there match in the first loop.
            f.endereco = mascara;
            return f.texto;
        }
    // Keeps the list bounded if masks ever come from changing texts; the entries are simply made
    // again when needed.
    if (feitas.size() >= 64) feitas.clear();
    return feitas.emplace_back(Feita{mascara, mascara, QString::fromLatin1(mascara)}).texto;
}

}  // namespace

QString fmt(const char* mascara, double v) { return FormatFloat(mascaraDe(mascara), v); }

void tituloEspecie(CompositorRomaneio& c, TQuery* especie) {
    c.avanca(2);
    c.quebra();
    c.escreve(1, texto(especie, "DESCRICAO"));
    c.quebra();
    c.avanca();
    c.regua(74);
    c.avanca();
    c.quebra();
}

void tabelaTotais(CompositorRomaneio& c, TQuery* q, const char* titulo, const std::vector<ColunaTotais>& colunas) {
    QString cabecalho = AlinhaEsquerdaCorta(QString::fromUtf8(titulo), 15);
    for (const ColunaTotais& col : colunas) cabecalho += AlinhaDireitaCorta(QString::fromUtf8(col.titulo), col.largura);
    c.escreve(1, cabecalho);
    c.avanca();
    c.quebra();
    c.regua(74);
    c.avanca();
    c.quebra();
    // Starts from the first row wherever the query stood, and leaves it at the end.
    for (q->First(); !q->Eof(); q->Next()) {
        c.escreve(1, AlinhaEsquerdaCorta(texto(q, "DESCRICAO"), 15));
        // The description takes columns 1 to 15. With widths 10 and 12 the values start at columns
        // 16 and 26, and a third would start at 38, matching the heading built from the same
        // widths.
        int coluna = 16;
        for (const ColunaTotais& col : colunas) {
            c.escreve(coluna, fmtDireita(col.mascara, q, col.campo, col.largura));
            coluna += col.largura;
        }
        c.avanca();
        c.quebra();
    }
}

void escreveCabecalho(textprint::TextPages& rd, int& linha, std::span<const LinhaCabecalho> linhas,
                      std::initializer_list<TQuery*> fontes, bool estrito) {
    for (const LinhaCabecalho& itens : linhas) {
        for (const ItemCabecalho& i : itens) {
            // fonte is used as an index without a check, so the caller must pass at least as many
            // queries as the highest fonte in its lines, in that order.
            TQuery* q = fontes.begin()[i.fonte];
            auto campo = [q](const char* nome) { return q->FieldByName(QString::fromUtf8(nome))->Value(); };
            // Skips only this item; the line counter still advances, so a line whose items are all
            // skipped stays blank.
            if (i.seHouver && texto(q, i.campo).trimmed().isEmpty()) continue;
            QString valor;
            switch (i.tipo) {
                case ItemCabecalho::Texto:
                    valor = texto(q, i.campo);
                    if (i.largura) valor = valor.left(i.largura);
                    break;
                case ItemCabecalho::Numero:
                    valor = fmt(i.mascara, q, i.campo);
                    break;
                case ItemCabecalho::Data:
                    valor = FormatDateTime(QStringLiteral("dd/mm/yyyy"), data::variantToDateTime(campo(i.campo)));
                    break;
                case ItemCabecalho::DataLote:
                    // When not strict, DATA_ABATE is read and formatted even if the lot has its
                    // own date, so the query must have that field as well.
                    valor = dataLote(texto(q, i.campo),
                                     estrito ? QString()
                                             : FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                              data::variantToDateTime(campo("DATA_ABATE"))),
                                     estrito, false);
                    break;
                case ItemCabecalho::HoraLote:
                    valor = dataLote(texto(q, i.campo), QStringLiteral("00:00"), estrito, true);
                    break;
            }
            rd.Imp(linha, i.coluna, QString::fromUtf8(i.rotulo));
            rd.Imp(linha, i.colunaValor, valor);
        }
        ++linha;
    }
}

// No item sets fonte, so the first query passed to escreveCabecalho must supply all these fields.
const std::vector<LinhaCabecalho> kCabecalhoLote = {
    {{1, "PECUARISTA:", 14, "Pecuarista"}, {65, "LOTE:", 70, "NUMERO_LOTE"}},
    {{1, "PROPRIEDADE:", 14, "Propriedade Rural"}, {65, "OC:", 70, "Ordem Compra"}},
    {{1, "CIDADE:", 14, "Cidade"}, {65, "UF:", 70, "UF"}},
    {{1, "QUANTIDADE:", 14, "Cabeças"},
     {35, "DATA:", 41, "DATA_INICIO", ItemCabecalho::DataLote},
     {65, "HORA:", 70, "HORA_INICIO", ItemCabecalho::HoraLote}},
    {{1, "ESPECIE:", 14, "Espécie"}},
    {{1, "DESTINO:", 14, "DESCRICAO_DESTINO"}},
};

// The text is found by address alone, without comparing contents as mascaraDe does. Only constants
// that stay unchanged may be passed: a reused buffer would run the query first stored for its
// address.
std::unique_ptr<TQuery> abreNoLote(const char* sql, const QVariant& lote) {
    thread_local QHash<const char*, QString> textos;
    auto it = textos.constFind(sql);
    if (it == textos.cend()) it = textos.insert(sql, QString::fromUtf8(sql));
    auto q = routines::consulta({*it});
    q->ParamByName(QStringLiteral("ID_LOTE_ABATE"))->setValue(lote);
    q->Open();
    return q;
}

QString fmt(const char* mascara, TQuery* q, const char* campo) { return fmt(mascara, valor(q, campo)); }

// A formatted number wider than largura is cut to fit, so the width must allow for the largest
// value expected.
QString fmtDireita(const char* mascara, TQuery* q, const char* campo, int largura) {
    return AlinhaDireitaCorta(fmt(mascara, q, campo), largura);
}

QString subLayoutPesagem() { return data::variantToString(RetornaConfiguracao(QStringLiteral("layout_pesagem_carcaca"))); }

// Callers must compare the result with upper-case names, since the configured value is upper-cased
// here.
QString layoutRomaneio() {
    return data::variantToString(RetornaConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA"))).toUpper();
}

QString nomeEmpresa(const QVariant& codigoEmpresa) {
    auto q = routines::consulta({QString::fromUtf8(purchase::sql::romaneio::kNomeEmpresa)});
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(codigoEmpresa);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

int quantidadeEspecies(const QVariant& idLote, double primeira, double ultima) {
    auto q = routines::consulta({QString::fromUtf8(purchase::sql::romaneio::kQuantidadeEspecies)});
    q->ParamByName(QStringLiteral("ID_LOTE_ABATE"))->setValue(idLote);
    q->ParamByName(QStringLiteral("PRIMEIRA_CABECA"))->setValue(primeira);
    q->ParamByName(QStringLiteral("ULTIMA_CABECA"))->setValue(ultima);
    q->Open();
    // A missing row and a null count both give 0, which resumoRomaneio takes as nothing to
    // summarise.
    return q->IsEmpty() ? 0 : int(num(q->Fields(0)->Value()));
}

}  // namespace purchase::waybills
