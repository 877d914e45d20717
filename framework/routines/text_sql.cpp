/*
 * Edits texts by plain replacement, above all SQL texts with markers and optional blocks. The work
 * is done on QString values by SubstituiTexto and AtivaTrechosTexto; the two variants taking a
 * TQuery feed its SQL through them and write the result back. The block switch itself is
 * switchBlocks, applied once for each name over the result of the previous one.
 */
#include "framework/routines/text_sql.h"
#include "data/file_names.h"

#include "data/data.h"

namespace {

QString trimControls(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= ' ') ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ') --e;
    return s.mid(b, e - b);
}

QStringList splitLines(const QString& texto) {
    QString t = texto;
    // Pairs go first; replacing the lone "\r" before them would turn one Windows line break into
    // two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QString switchBlocks(QString texto, const QString& nome, bool ativa) {
    const QString removidoIni = "/*" + nome + "(R)";
    const QString removidoFim = nome + "(R)*/";
    const QString incluidoIni = "/*" + nome + "(I)*/";
    const QString incluidoFim = "/*" + nome + "(F)*/";
    const QString& de1 = ativa ? removidoIni : incluidoIni;
    const QString& de2 = ativa ? removidoFim : incluidoFim;
    const QString& para1 = ativa ? incluidoIni : removidoIni;
    const QString& para2 = ativa ? incluidoFim : removidoFim;
    for (;;) {
        const int ini = texto.indexOf(de1);
        if (ini < 0) break;
        const int fim = texto.indexOf(de2, ini);
        if (fim < 0) break;  // an end marker only before the start: nothing to switch
        const int fimBloco = fim + de2.size();
        QString bloco = texto.mid(ini, fimBloco - ini);
        bloco = para1 + bloco.mid(de1.size(), bloco.size() - de1.size() - de2.size()) + para2;
        // Halves or doubles all colons of the block, also those inside literals, so switching off
        // and on again restores the text.
        bloco = ativa ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                      : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
        texto = texto.left(ini) + bloco + texto.mid(fimBloco);
    }
    return texto;
}

}  // namespace

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty marker would otherwise match at every position of the text.
    if (antigo.isEmpty()) return texto;
    QString r = texto;
    return r.replace(antigo, novo);
}

QString TextoEmUmaLinha(const QString& texto) {
    QStringList linhas = splitLines(texto);
    for (QString& l : linhas) l = trimControls(l);
    // Empty lines still add their joining blank: "A", "", "B" gives two blanks between A and B.
    return trimControls(linhas.join(QLatin1Char(' ')));
}

QString AtivaTrechosTexto(const QString& sql, const QStringList& nomes, bool ativa) {
    QString texto = sql;
    for (const QString& nome : nomes) texto = switchBlocks(texto, nome, ativa);
    return texto;
}

void SubstituiTextoSQL(TQuery& query, const QString& antigo, const QString& novo) {
    TStrings& sql = query.SQL();
    sql.BeginUpdate();
    // Each line is replaced alone, so a marker broken over two lines is not found.
    for (int i = 0; i < sql.Count(); ++i) sql.setStrings(i, SubstituiTexto(sql[i], antigo, novo));
    sql.EndUpdate();
}

void AtivaTrechosSQL(TQuery& query, const QStringList& nomes, bool ativa) {
    query.SQL().setText(AtivaTrechosTexto(query.SQL().Text(), nomes, ativa));
}

QStringList DivideTexto(const QString& texto, const QString& separador) {
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    // Line breaks are dropped, not turned into blanks: "A;\nB" split at ";" gives "A" and "B".
    t.remove(QLatin1Char('\n'));
    if (t.isEmpty()) return {};
    if (separador.isEmpty()) return {t};
    return t.split(separador);
}

QString NomeMes(int mes) {
    static const char* const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // A month outside 1 to 12 gives an empty text.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// Drops the listed characters without a substitute, so "Preço:" becomes "Preo".
QString RemoveCaracteresEspeciais(const QString& texto) {
    static const QString especiais = QStringLiteral("!:<>?Çç");
    QString r;
    for (QChar c : texto)
        if (!especiais.contains(c)) r += c;
    return r;
}

QString NomeArquivoValido(const QString& texto) { return data::safeFileName(texto, data::Slashes::Dashes); }
