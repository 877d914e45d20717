// Splitting scripts into statements.
#include "dialect.h"
#include "tokenizer.h"

namespace hostdb::dialect {
namespace {

// Cuts a script into statements in one pass from left to right. split() copies comments, quoted
// text and words whole, so semicolons inside them do not cut, and reports words and symbols to
// wordSeen(), which tracks whether the current statement is a block and how deep it is nested.
// flush() stores the collected text and resets that state for the next statement.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

class Splitter {
public:
    explicit Splitter(const QString& s) : s_(s) {}

    QStringList split() {
        const qsizetype n = s_.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = s_[i];
            // Tested first and regardless of block state: a slash line ends whatever has been
            // collected, even an unfinished block.
            if (atLineStart(i) && slashLine(i)) {
                flush();
                continue;
            }
            if (c == u'-' && i + 1 < n && s_[i + 1] == u'-') {
                const qsizetype e = s_.indexOf(u'\n', i);
                // Comments are copied but neither set content_ nor reach wordSeen(), so one
                // standing between END and its semicolon changes nothing.
                i = take(i, e < 0 ? n : e);
                continue;
            }
            if (c == u'/' && i + 1 < n && s_[i + 1] == u'*') {
                const qsizetype e = s_.indexOf(QLatin1String("*/"), i + 2);
                i = take(i, e < 0 ? n : e + 2);
                continue;
            }
            if (c == u'\'' || c == u'"') {
                qsizetype j = i + 1;
                while (j < n) {
                    if (s_[j] == c) {
                        // A doubled quote stays inside the literal: 'it''s' is one piece. Without
                        // a closing quote the literal runs to the end of the script.
                        if (j + 1 < n && s_[j + 1] == c) {
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    ++j;
                }
                content_ = true;
                wordSeen(QString());
                i = take(i, j < n ? j + 1 : n);
                continue;
            }
            if (wordChar(c)) {
                qsizetype j = i;
                while (j < n && wordChar(s_[j])) ++j;
                wordSeen(s_.mid(i, j - i).toUpper());
                content_ = true;
                i = take(i, j);
                continue;
            }
            if (c == u';') {
                // Must come before the blockDone_ test, because the semicolon itself settles a
                // pending END. In `BEGIN a; END;` the last semicolon takes depth_ from 1 to 0 and
                // the block is cut there.
                wordSeen(QString());
                if (!block_) {
                    flush();
                    ++i;
                    continue;
                }
                // A block keeps its final semicolon, unlike a plain statement. Earlier ones fall
                // through and are copied.
                if (blockDone_) {
                    cur_ += c;
                    flush();
                    ++i;
                    continue;
                }
            } else if (!c.isSpace()) {
                content_ = true;
                wordSeen(QString());
            }
            cur_ += c;
            ++i;
        }
        flush();
        return out_;
    }

private:
    qsizetype take(qsizetype from, qsizetype to) {
        cur_ += QStringView(s_).mid(from, to - from);
        return to;
    }
    bool atLineStart(qsizetype i) const {
        for (qsizetype k = i - 1; k >= 0; --k) {
            if (s_[k] == u'\n') return true;
            if (!s_[k].isSpace()) return false;
        }
        return true;
    }
    // A line holding only "/": consumes it.
    bool slashLine(qsizetype& i) const {
        qsizetype k = i;
        while (k < s_.size() && s_[k] != u'\n' && s_[k].isSpace()) ++k;
        if (k >= s_.size() || s_[k] != u'/') return false;
        if (k + 1 < s_.size() && s_[k + 1] == u'*') return false;
        qsizetype e = k + 1;
        while (e < s_.size() && s_[e] != u'\n' && s_[e].isSpace()) ++e;
        if (e < s_.size() && s_[e] != u'\n') return false;
        i = e;
        return true;
    }
    void wordSeen(const QString& w) {
        // END is judged by what follows it: END IF and END LOOP leave depth_ alone, as IF and LOOP
        // never raised it.
        if (pendingEnd_) {
            pendingEnd_ = false;
            if (!is(w, "IF") && !is(w, "LOOP") && --depth_ <= 0) blockDone_ = true;
        }
        if (w.isEmpty()) return;
        if (!started_) {
            started_ = true;
            // The first word decides. DECLARE leaves depth_ at 0 until its BEGIN, yet semicolons
            // among the declarations do not cut, because blockDone_ is still false.
            block_ = is(w, "BEGIN") || is(w, "DECLARE");
        }
        if (!block_) return;
        if (is(w, "BEGIN") || is(w, "CASE"))
            ++depth_;
        else if (is(w, "END"))
            pendingEnd_ = true;
    }
    void flush() {
        const QString t = cur_.trimmed();
        // Text made of comments alone is dropped, but the state is reset all the same.
        if (content_ && !t.isEmpty()) out_.append(t);
        cur_.clear();
        content_ = started_ = block_ = blockDone_ = pendingEnd_ = false;
        depth_ = 0;
    }

    const QString& s_;
    QStringList out_;
    QString cur_;
    bool content_ = false, started_ = false, block_ = false, blockDone_ = false, pendingEnd_ = false;
    int depth_ = 0;
};

}  // namespace

QStringList splitScript(const QString& script) { return Splitter(script).split(); }

}  // namespace hostdb::dialect
