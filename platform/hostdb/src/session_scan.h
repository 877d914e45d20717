#pragma once
// A small scanner over SQLite text that the translator produced (and over the
// CREATE TABLE texts in sqlite_master): words, quoted names, literals and
// punctuation, skipping blanks and comments. Used to find object names, never
// to rewrite application SQL.

#include <QString>

namespace hostdb::detail {

struct SqlToken {
    enum Type { End, Word, Quoted, String, Punct } type = End;
    QString text;      // Word: as written; Quoted: without quotes; Punct: the character
    qsizetype begin = 0, end = 0;

    bool is(const char* upperWord) const {
        return type == Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(char c) const { return type == Punct && text.size() == 1 && text[0] == QLatin1Char(c); }
    bool isName() const { return type == Word || type == Quoted; }
    // A name as SQLite stores it: quoted names as written, bare ones as written.
    QString name() const { return text; }
};

class SqlScanner {
public:
    explicit SqlScanner(const QString& sql, qsizetype from = 0) : s_(sql), pos_(from) {}

    SqlToken next() {
        skipBlanks();
        SqlToken t;
        t.begin = pos_;
        if (pos_ >= s_.size()) {
            t.end = pos_;
            return t;
        }
        const QChar c = s_[pos_];
        if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            t.type = SqlToken::Quoted;
            ++pos_;
            while (pos_ < s_.size()) {
                if (s_[pos_] == close) {
                    if (close != u']' && pos_ + 1 < s_.size() && s_[pos_ + 1] == close) {
                        t.text += close;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                t.text += s_[pos_++];
            }
        } else if (c == u'\'') {
            t.type = SqlToken::String;
            ++pos_;
            while (pos_ < s_.size()) {
                if (s_[pos_] == u'\'') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
                        t.text += u'\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                t.text += s_[pos_++];
            }
        } else if (isWordChar(c)) {
            t.type = SqlToken::Word;
            const qsizetype start = pos_;
            while (pos_ < s_.size() && isWordChar(s_[pos_])) ++pos_;
            t.text = s_.mid(start, pos_ - start);
        } else {
            t.type = SqlToken::Punct;
            t.text = QString(c);
            ++pos_;
        }
        t.end = pos_;
        return t;
    }

    qsizetype pos() const { return pos_; }
    void seek(qsizetype p) { pos_ = p; }

private:
    static bool isWordChar(QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
    }
    void skipBlanks() {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c.isSpace()) {
                ++pos_;
            } else if (c == u'-' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'-') {
                while (pos_ < s_.size() && s_[pos_] != u'\n') ++pos_;
            } else if (c == u'/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'*') {
                const qsizetype e = s_.indexOf(QLatin1String("*/"), pos_ + 2);
                pos_ = e < 0 ? s_.size() : e + 2;
            } else {
                break;
            }
        }
    }

    const QString& s_;
    qsizetype pos_;
};

// Position of the object name after "CREATE [UNIQUE|TEMP] TABLE|INDEX [IF NOT
// EXISTS]", with the name token; -1 when the text is no such statement.
inline qsizetype createdName(SqlScanner& sc, const char* what, SqlToken& name) {
    SqlToken t = sc.next();
    if (!t.is("CREATE")) return -1;
    t = sc.next();
    while (t.is("UNIQUE") || t.is("TEMP") || t.is("TEMPORARY")) t = sc.next();
    if (!t.is(what)) return -1;
    t = sc.next();
    if (t.is("IF")) {
        sc.next();
        sc.next();
        t = sc.next();
    }
    if (!t.isName()) return -1;
    name = t;
    return t.begin;
}

}  // namespace hostdb::detail
