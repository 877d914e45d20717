/*
 * Edits look-up statements as lists of lines and turns typed text into SQL pieces. Two marker
 * lines divide a statement: filter lines stand below the first, ordering lines below the second,
 * and each can be replaced without parsing the caller's SQL. LIKE handling has two halves that
 * must agree: escapaCuringas puts backslashes into the value, and ClausulaEscape in the statement
 * gives them their meaning. A small scanner finds parameters outside literals, quoted names and
 * comments.
 */
#include "framework/search/pesquisa_sql.h"

#include <data/query.h>

namespace pesquisa {

// Searches from the bottom because the caller's SQL stands above the markers and may contain the
// same text, for instance when one wrapped statement is nested in another.
int ultimaLinha(const TStrings& linhas, const QString& marca) {
    for (int i = linhas.Count() - 1; i >= 0; --i)
        if (linhas[i].contains(marca)) return i;
    return -1;
}

QString entreAspas(const QString& nome) {
    QString n = nome;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString literal(const QString& texto) {
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

void trocaFiltro(TStrings& sql, const QStringList& filtro) {
    sql.BeginUpdate();
    int where = ultimaLinha(sql, MarcaWhere);
    const int order = ultimaLinha(sql, MarcaOrderBy);
    if (where < 0) {
        where = order >= 0 ? order : sql.Count();
        sql.Insert(where, MarcaWhere);
    }
    const int fim = order > where ? order : sql.Count();
    // Deleting from the bottom up keeps the remaining indexes valid.
    for (int i = fim - 1; i > where; --i) sql.Delete(i);
    for (int i = 0; i < filtro.size(); ++i) sql.Insert(where + 1 + i, filtro[i]);
    sql.EndUpdate();
}

// Everything from the marker to the end of the statement is dropped, so nothing but the ordering
// may follow it. An empty ordem leaves the bare marker for the next call.
void trocaOrdem(TStrings& sql, const QString& ordem) {
    sql.BeginUpdate();
    const int order = ultimaLinha(sql, MarcaOrderBy);
    if (order >= 0)
        while (sql.Count() > order) sql.Delete(sql.Count() - 1);
    sql.Add(MarcaOrderBy);
    if (!ordem.isEmpty()) sql.Add(ordem);
    sql.EndUpdate();
}

// Tries base, then base1, base2 and so on, until the query has no parameter of that name.
QString parametroLivre(const TQuery& query, const QString& base) {
    QString nome = base;
    for (int n = 1; query.Params().FindParam(nome); ++n) nome = base + QString::number(n);
    return nome;
}

// The backslash is escaped too, so that a typed one is not taken as the escape character: "5%_a\"
// becomes "5\%\_a\\".
QString escapaCuringas(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

namespace {

bool letraNome(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Skips a literal, a quoted name or a comment starting at i; false when none starts there.
bool pulaTrecho(const QString& s, int& i) {
    const int n = int(s.size());
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote needs no special case: 'a''b' is passed over as two adjacent literals.
        // An unclosed one runs to the end of the text.
        const int fim = int(s.indexOf(c, i + 1));
        i = fim < 0 ? n : fim + 1;
        return true;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const int fim = int(s.indexOf(QLatin1Char('\n'), i));
        i = fim < 0 ? n : fim;
        return true;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const int fim = int(s.indexOf(QLatin1String("*/"), i + 2));
        i = fim < 0 ? n : fim + 2;
        return true;
    }
    return false;
}

// The word that ends before `fim`, skipping blanks.
QString palavraAntes(const QString& s, int fim) {
    int j = fim;
    while (j > 0 && s[j - 1].isSpace()) --j;
    int k = j;
    while (k > 0 && letraNome(s[k - 1])) --k;
    return s.mid(k, j - k);
}

QString palavraDepois(const QString& s, int inicio) {
    int j = inicio;
    while (j < s.size() && s[j].isSpace()) ++j;
    int k = j;
    while (k < s.size() && letraNome(s[k])) ++k;
    return s.mid(j, k - j);
}

}  // namespace

// Adds the escape clause after each "LIKE :parameter" that lacks one and returns true only if at
// least one use was found and all of them carry it. The text may have changed even when the result
// is false, so callers must compare it themselves.
bool escapaLike(QString& sql, const QString& parametro) {
    bool todos = true, algum = false;
    int i = 0;
    while (i < sql.size()) {
        if (pulaTrecho(sql, i)) continue;
        // A double colon, as in a cast, is stepped over as a pair so that the word after it is not
        // read as a parameter.
        if (sql[i] != QLatin1Char(':') || (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':'))) {
            i += sql[i] == QLatin1Char(':') ? 2 : 1;
            continue;
        }
        int fim = i + 1;
        while (fim < sql.size() && letraNome(sql[fim])) ++fim;
        if (sql.mid(i + 1, fim - i - 1).compare(parametro, Qt::CaseInsensitive) != 0) {
            i = fim;
            continue;
        }
        // LIKE must stand directly before the parameter, blanks aside. In LIKE UPPER(:p) the
        // character before it is a parenthesis, so no word is found and the use counts as another
        // comparison.
        const bool like = palavraAntes(sql, i).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0;
        const bool escape = palavraDepois(sql, fim).compare(QLatin1String("ESCAPE"), Qt::CaseInsensitive) == 0;
        if (like && escape && sql.mid(fim, ClausulaEscape.size()) == ClausulaEscape) {
            algum = true;  // given before
        } else if (like && !escape) {
            algum = true;
            sql.insert(fim, ClausulaEscape);
            // Moves past the inserted clause so that the scan goes on after it.
            fim += int(ClausulaEscape.size());
        } else {
            todos = false;  // another comparison, or a LIKE with an escape of the caller's own
        }
        i = fim;
    }
    return algum && todos;
}

// The three word operators become an escaped LIKE: "Contendo" with " a_b " gives the value
// "%a\_b%". Any other operator is copied into the SQL as it stands, so it must come from a fixed
// list and not from typed text; the value itself goes in the parameter.
Comparacao predicado(const QString& operador, const QString& valor, const QString& parametro) {
    const QString v = valor.trimmed();
    const QString marca = QLatin1Char(':') + parametro;
    const QString like = QStringLiteral("LIKE ") + marca + ClausulaEscape;
    const QString e = escapaCuringas(v);
    if (operador == QLatin1String("Contendo")) return {like, QLatin1Char('%') + e + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado")) return {like, e + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado")) return {like, QLatin1Char('%') + e};
    return {operador + QLatin1Char(' ') + marca, v};
}

// Quotes an item that is empty or holds a blank, a control character, a comma or a quote, so that
// itensVirgulas can split the text back into the same items: a, "b c" and an empty item give a,"b
// c","".
QString textoVirgulas(const QStringList& itens) {
    QStringList partes;
    for (const QString& item : itens) {
        bool aspas = item.isEmpty();
        for (QChar c : item)
            if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"')) aspas = true;
        partes << (aspas ? entreAspas(item) : item);
    }
    return partes.join(QLatin1Char(','));
}

// Outside quotes, blanks separate items just as commas do, so "a b" gives two. Inside them a
// doubled quote stands for one: a,"b ""c""", gives a, then b "c", then an empty item.
QStringList itensVirgulas(const QString& texto) {
    QStringList itens;
    int i = 0;
    const int n = int(texto.size());
    auto branco = [&](int k) { return k < n && texto[k] <= QLatin1Char(' '); };
    while (branco(i)) ++i;
    while (i < n) {
        QString item;
        if (texto[i] == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (texto[i] == QLatin1Char('"')) {
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i];
            }
        } else {
            while (i < n && texto[i] > QLatin1Char(' ') && texto[i] != QLatin1Char(',')) item += texto[i++];
        }
        itens << item;
        while (branco(i)) ++i;
        if (i < n && texto[i] == QLatin1Char(',')) {
            ++i;
            while (branco(i)) ++i;
            // A comma at the very end still announces an item, which the loop would not reach.
            if (i == n) itens << QString();
        }
    }
    return itens;
}

// The text, date and number groups do not overlap, and a type listed in none of them gets false
// from all three.
bool campoTexto(TFieldType tipo) {
    return tipo == ftString || tipo == ftFixedChar || tipo == ftWideString || tipo == ftMemo;
}

bool campoData(TFieldType tipo) { return tipo == ftDate || tipo == ftTime || tipo == ftDateTime; }

bool campoNumero(TFieldType tipo) {
    return tipo == ftSmallint || tipo == ftInteger || tipo == ftLargeint || tipo == ftFloat || tipo == ftCurrency ||
           tipo == ftBCD;
}

}  // namespace pesquisa
