/*
 * Turns TX2 text, key=value lines grouped by opening and closing commands, into one XML text per
 * document, driven by a layout table built into the program. converterTX2PorLayout first reads the
 * whole text into a tree of Quadro frames; Montagem then builds a tree of No elements by the paths
 * in Layout, and escreve writes it out. Siblings are ordered by layout line, not by their place in
 * the text. The first error ends the whole batch with ErroConversao. converterUmDocumento serves
 * texts that hold one document, after comandosPorSecoes has rewritten their commands.
 */
#include "edoc/nfe/component/conversor_tx2.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace edoc::nfe {

namespace {

// The table is compiled in as a string but parsed at run time, on first use.
const char* const kLayout400 =
#include "layout_nfe_400.inc"
    ;

// Where one field goes in the XML and what is demanded of it. The path starts at the element of
// the field's frame, and `ordem`, the layout line number, decides its place among siblings.
struct Definicao {
    QStringList caminho;
    int ordem = 0;
    // Marks after the path: "=value" the schema's zero, written where the
    // field's parent stands without it; "!" required, no default: the
    // document is refused once the field's parent stands ("!n": once the
    // path's first n segments stand, 0 the frame); "em=A,B" only in parents
    // of those names; "sem=X" not where the parent has X; "zeros=N" a number
    // left-padded with zeros to N digits, as the schema's pattern wants it.
    QString chave;  // as the layout writes it
    QString padrao;
    // How many leading path segments must stand before the field is demanded; -1 means it is not
    // required. For the path a/b/c a bare "!" gives 2, the parent a/b, while "!0" demands the
    // field whenever its frame is there.
    int ancora = -1;
    QStringList em;
    QString sem;
    int zeros = 0;
};

struct DefQuadro {
    QString nome;
    Definicao caminho;  // relative to the frame it opens in
    QHash<QString, Definicao> campos;  // by upper-case key
    QList<std::pair<QString, QStringList>> exigidos;  // a frame required once a path of this one stands
    // A separate list because the hash above has no stable order; with it, the first missing field
    // reported is the first in the layout.
    QStringList completar;  // keys with a default or required, in layout order
};

// One way to resolve a "{...}" path segment: the value of `campo` in the frame names the element.
// Several may exist for the same segment and are tried in layout order.
struct Escolha {
    QString campo;  // upper-case key
    QHash<QString, QString> elementos;  // value -> element; "*" any other
};

// The parsed table. Frame, field and instruction names are stored in upper case and looked up that
// way; the "{...}" names and the values that select an element keep their case.
struct Layout {
    QHash<QString, DefQuadro> quadros;  // by upper-case name
    QSet<QString> instrucoes;  // upper-case keys
    QMap<QString, std::vector<Escolha>> escolhas;  // "{ICMS}" -> candidates

    // Takes one declaration per line, told apart by how it begins. Field lines and "?" lines
    // belong to the last "[frame]" header above them and are ignored when there is none.
    static Layout ler(const QString& texto) {
        Layout l;
        DefQuadro* atual = nullptr;
        int linha = 0;
        for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
            // Blank and comment lines are counted too. Only the relative order of the numbers
            // matters, so moving a line in the table moves its element in the XML.
            ++linha;
            const QString t = bruta.trimmed();
            if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
            const QStringList p = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (p[0] == QLatin1String("!instrucao")) {
                l.instrucoes.insert(p.value(1).toUpper());
            } else if (p[0].startsWith(QLatin1Char('{'))) {
                Escolha e;
                e.campo = p.value(1).toUpper();
                for (int i = 2; i < p.size(); ++i) e.elementos.insert(p[i].section(QLatin1Char('='), 0, 0), p[i].section(QLatin1Char('='), 1));
                l.escolhas[p[0]].push_back(e);
            } else if (p[0].startsWith(QLatin1Char('['))) {
                const QString nome = p[0].mid(1, p[0].size() - 2);
                DefQuadro& q = l.quadros[nome.toUpper()];
                // A header may be repeated: the first fixes the name, path and order, and later
                // ones only add to the frame.
                if (q.nome.isEmpty()) {
                    q.nome = nome;
                    q.caminho.caminho = p.value(1).split(QLatin1Char('/'));
                    q.caminho.ordem = linha;
                }
                // Points into the hash. It stays valid because only a header line inserts frames,
                // and that line sets it again.
                atual = &q;
            } else if (atual && p[0].startsWith(QLatin1Char('?'))) {
                atual->exigidos.append({p[0].mid(1), p.value(1).split(QLatin1Char('/'))});
            } else if (atual) {
                const QString chave = p[0].toUpper();
                // The first definition of a key in a frame wins.
                if (atual->campos.contains(chave)) continue;
                Definicao d;
                d.caminho = p.value(1).split(QLatin1Char('/'));
                d.ordem = linha;
                d.chave = p[0];
                for (int i = 2; i < p.size(); ++i) {
                    if (p[i].startsWith(QLatin1Char('!')))
                        d.ancora = p[i].size() > 1 ? p[i].mid(1).toInt() : int(d.caminho.size()) - 1;
                    else if (p[i].startsWith(QLatin1Char('='))) d.padrao = p[i].mid(1);
                    else if (p[i].startsWith(QLatin1String("em="))) d.em = p[i].mid(3).split(QLatin1Char(','));
                    else if (p[i].startsWith(QLatin1String("sem="))) d.sem = p[i].mid(4);
                    else if (p[i].startsWith(QLatin1String("zeros="))) d.zeros = p[i].mid(6).toInt();
                }
                // Only fields with something to enforce are listed, so completa does not have to
                // look at the others.
                if (d.ancora >= 0 || !d.padrao.isEmpty()) atual->completar.append(chave);
                atual->campos.insert(chave, d);
            }
        }
        return l;
    }
};

// Digits shorter than `n` left-padded with zeros; any other text as it stands.
QString preenche(const QString& valor, int n) {
    // With n = 6, "42" becomes "000042". Digits already longer than n are not cut.
    const QString t = valor.trimmed();
    for (QChar c : t)
        if (!c.isDigit()) return valor;
    return t.isEmpty() ? valor : t.rightJustified(n, QLatin1Char('0'));
}

// Each layout text read once.
const Layout& layoutDe(const char* texto) {
    // Keyed by the pointer and not by the text, so `texto` must be a constant that outlives every
    // call. The returned reference survives growth of the hash because the layout itself sits
    // behind a shared_ptr.
    static QHash<const char*, std::shared_ptr<const Layout>> lidos;
    auto& l = lidos[texto];
    if (!l) l = std::make_shared<const Layout>(Layout::ler(QString::fromUtf8(texto)));
    return *l;
}

// An element of the output. The parent owns its children through unique_ptr, so a No* held
// elsewhere stays good when siblings are inserted. `folha` marks an element that carries text.
struct No {
    QString nome;
    int ordem = 0;
    No* pai = nullptr;
    QList<std::pair<QString, QString>> atributos;
    QString texto;
    bool folha = false;
    std::vector<std::unique_ptr<No>> filhos;

    No* novo(const QString& n, int o) {
        auto f = std::make_unique<No>();
        f->nome = n;
        f->ordem = o;
        f->pai = this;
        // Goes after the last sibling of equal or lower order: among 10, 20, 20 a new 15 lands
        // second and a new 20 lands last, so repeated elements keep the order of the text.
        auto pos = filhos.end();
        while (pos != filhos.begin() && (*(pos - 1))->ordem > o) --pos;
        return filhos.insert(pos, std::move(f))->get();
    }
    // Searches from the end, so of several groups with one name the latest is continued. Leaves
    // are passed over, because nothing may be placed inside them.
    No* acha(const QString& n) {
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
            if ((*it)->nome == n && !(*it)->folha) return it->get();
        return nullptr;
    }
};

// A frame as read from the text: its fields and the frames opened inside it.
struct Quadro {
    QString nome;
    int linha = 0;
    // A list and not a hash, so a key given twice keeps both values and their order.
    QList<std::tuple<QString, QString, int>> campos;  // key as written, value, line
    std::vector<std::unique_ptr<Quadro>> filhos;
    Quadro* pai = nullptr;
};

// Builds the elements of one document. It keeps a reference to the layout, which must outlive it;
// `documento_` only names the document in refusals of missing data.
class Montagem {
public:
    Montagem(const Layout& l, QString documento) : l_(l), documento_(std::move(documento)) {}

    // Places the frame's own fields, then its inner frames by recursion, and runs completa last,
    // since that check depends on which elements already stand.
    void monta(const Quadro& q, No* elemento) {
        const DefQuadro& def = l_.quadros.value(q.nome.toUpper());
        QHash<QString, QString> valores;
        // Gathered before any field is placed, so a "{...}" choice may depend on a field written
        // further down. For a repeated key the last value counts here.
        for (const auto& [chave, valor, linha] : q.campos) valores.insert(chave.toUpper(), valor);
        QHash<QString, No*> novos;  // "+" elements of this frame, by path prefix
        for (const auto& [chave, valor, linha] : q.campos) {
            const QString k = chave.toUpper();
            if (!def.campos.contains(k)) {
                // Looking through the other frames only selects the message: a known field in the
                // wrong place, or an unknown one.
                bool outro = false;
                for (const DefQuadro& d : l_.quadros)
                    if (d.campos.contains(k)) outro = true;
                throw ErroConversao(outro ? QStringLiteral("TX2, linha %1: o campo %2 não pertence a %3")
                                                .arg(linha)
                                                .arg(chave, q.nome)
                                          : QStringLiteral("TX2, linha %1: campo desconhecido %2").arg(linha).arg(chave));
            }
            const Definicao& d = def.campos.value(k);
            if (d.caminho == QStringList{QStringLiteral("-")}) continue;  // a field this layout drops
            No* no = caminha(elemento, d.caminho, d.ordem, valores, novos, chave, linha, true);
            // For "@name" caminha has returned the owner of the attribute; otherwise it is the
            // element that takes the text.
            if (!d.caminho.last().startsWith(QLatin1Char('@'))) {
                no->texto = d.zeros > 0 ? preenche(valor, d.zeros) : valor;
                no->folha = true;
            } else {
                no->atributos.append({d.caminho.last().mid(1), valor});
            }
        }
        for (const auto& f : q.filhos) {
            const DefQuadro& fd = l_.quadros.value(f->nome.toUpper());
            // A fresh map for each inner frame: a "+" in its path opens a new element every time
            // the frame occurs. The choice fields, however, are read from the enclosing frame.
            QHash<QString, No*> proprios;
            No* destino = caminha(elemento, fd.caminho.caminho, fd.caminho.ordem, valores, proprios, f->nome, f->linha,
                                  false);
            monta(*f, destino);
        }
        completa(q, def, elemento);
    }

private:
    // The existing element of a path below `no` ("{CHOICE}" takes the group
    // that stands there); null when any step is missing.
    static No* existente(No* no, const QStringList& caminho) {
        // Creates nothing, unlike caminha. An empty path returns `no` itself, which is how an
        // anchor of 0 stands for the frame.
        for (const QString& seg : caminho) {
            if (!no) return nullptr;
            if (seg == QLatin1String("..")) {
                no = no->pai;
            } else if (seg.startsWith(QLatin1Char('{'))) {
                // The values are not at hand here, so the choice is not made again; the first
                // child that is not a leaf is taken.
                No* grupo = nullptr;
                for (const auto& f : no->filhos)
                    if (!f->folha && !grupo) grupo = f.get();
                no = grupo;
            } else {
                no = no->acha(seg);
            }
        }
        return no;
    }

    // The counterpart of acha, which sees only elements that are not leaves.
    static const No* folha(const No* no, const QString& nome) {
        for (const auto& f : no->filhos)
            if (f->folha && f->nome == nome) return f.get();
        return nullptr;
    }

    // The frame's schema zeros where its records left them null, and the
    // refusal of a required field or frame that no record gave.
    void completa(const Quadro& q, const DefQuadro& def, No* elemento) {
        for (const QString& k : def.completar) {
            const Definicao& d = def.campos.value(k);
            const QString nome = d.caminho.last();
            // The anchor lies above the parent, so the parent itself may be absent and the records
            // are checked instead of the tree. For a/b/c with "!1", a standing `a` demands a value
            // for c even if b was never created.
            if (d.ancora >= 0 && d.ancora < d.caminho.size() - 1) {
                bool dado = false;
                for (const auto& [chave, valor, linha] : q.campos)
                    dado = dado || (chave.toUpper() == k && !valor.trimmed().isEmpty());
                if (!dado && existente(elemento, d.caminho.mid(0, d.ancora))) recusa(QStringLiteral("campo"), d.chave, d.caminho);
                continue;
            }
            // A default never creates its group: without the parent the field is left out.
            No* pai = existente(elemento, d.caminho.mid(0, d.caminho.size() - 1));
            if (!pai || (!d.em.isEmpty() && !d.em.contains(pai->nome))) continue;
            if (!d.sem.isEmpty() && (folha(pai, d.sem) || pai->acha(d.sem))) continue;
            const No* f = folha(pai, nome);
            // A value from the text wins over the default; one made only of spaces counts as
            // missing.
            if (f && !f->texto.trimmed().isEmpty()) continue;
            if (d.ancora >= 0) recusa(QStringLiteral("campo"), d.chave, d.caminho);
            // An empty leaf is filled in place, as adding another would write the element twice.
            // The cast only lifts the const put on by folha; the tree itself is not const.
            if (f) {
                const_cast<No*>(f)->texto = d.padrao;
            } else {
                No* n = pai->novo(nome, d.ordem);
                n->texto = d.padrao;
                n->folha = true;
            }
        }
        for (const auto& [quadro, ancora] : def.exigidos) {
            bool tem = false;
            // Only frames opened directly inside this one count.
            for (const auto& f : q.filhos) tem = tem || f->nome.compare(quadro, Qt::CaseInsensitive) == 0;
            if (!tem && existente(elemento, ancora))
                recusa(QStringLiteral("grupo"), quadro, l_.quadros.value(quadro.toUpper()).caminho.caminho);
        }
    }

    // The "+" marks are layout notation and are taken out of the path shown. No line is given,
    // since what is missing has none in the text.
    [[noreturn]] void recusa(const QString& tipo, const QString& nome, QStringList caminho) const {
        const QString onde = caminho.join(QLatin1Char('/')).remove(QLatin1Char('+'));
        const QString texto =
            QStringLiteral("o %1 %2 (%3) é obrigatório e não tem valor").arg(tipo, nome, onde);
        throw ErroConversao(documento_.isEmpty() ? texto : documento_ + QStringLiteral(": ") + texto);
    }

    // The first candidate whose field is present decides. With "00=A *=B" the value 00 gives A and
    // 10 gives B; without the "*" entry, 10 is an error and the next candidate is not tried.
    QString escolhe(const QString& seg, const QHash<QString, QString>& valores, const QString& chave, int linha) const {
        for (const Escolha& e : l_.escolhas.value(seg)) {
            if (!valores.contains(e.campo)) continue;
            const QString v = valores.value(e.campo).trimmed();
            const QString el = e.elementos.value(v, e.elementos.value(QStringLiteral("*")));
            if (!el.isEmpty()) return el;
            throw ErroConversao(QStringLiteral("TX2, linha %1: %2=%3 não escolhe o grupo de %4")
                                    .arg(linha)
                                    .arg(e.campo, v, chave));
        }
        throw ErroConversao(
            QStringLiteral("TX2, linha %1: %2 sem o campo que escolhe o seu grupo").arg(linha).arg(chave));
    }

    // The element of a path; the last segment is a new element for a field
    // (an attribute's owner for "@name"), a found or new one for a frame.
    No* caminha(No* no, const QStringList& caminho, int ordem, const QHash<QString, QString>& valores,
                QHash<QString, No*>& novos, const QString& chave, int linha, bool campo) {
        // The path so far with choices resolved, used as the key for "+" elements.
        QString prefixo;
        for (int i = 0; i < caminho.size(); ++i) {
            QString seg = caminho[i];
            const bool ultimo = i == caminho.size() - 1;
            if (seg.startsWith(QLatin1Char('@'))) return no;
            if (seg == QLatin1String("..")) {
                // At the root there is no parent and the position stays where it is.
                if (no->pai) no = no->pai;
                continue;
            }
            if (seg.startsWith(QLatin1Char('{'))) seg = escolhe(seg, valores, chave, linha);
            prefixo += QLatin1Char('/') + seg;
            if (seg.endsWith(QLatin1Char('+'))) {
                seg.chop(1);
                // Shared within one frame: fields at a+/x and a+/y land in the same `a`, because
                // both find the key "/a+" in the map.
                No*& n = novos[prefixo];
                if (!n) n = no->novo(seg, ordem);
                no = n;
            } else if (ultimo && campo) {
                // A field gets a new element each time, so a repeated key yields repeated
                // elements.
                no = no->novo(seg, ordem);
            } else {
                No* achado = no->acha(seg);
                // Groups on the way are reused when they stand, so several fields, and frames
                // whose paths have no "+", meet in one element.
                no = achado ? achado : no->novo(seg, ordem);
            }
        }
        return no;
    }

    const Layout& l_;
    QString documento_;
};

// A group with nothing in it: every field of its frames dropped or absent.
bool vazio(const No& no) {
    // A leaf counts as content even with empty text, so a field given blank is still written as an
    // empty element.
    if (no.folha || !no.atributos.isEmpty()) return false;
    for (const auto& f : no.filhos)
        if (!vazio(*f)) return false;
    return true;
}

// "NFe 7020": the root and the number the document's header gives.
QString nomeDocumento(const QString& raiz, const Quadro& d) {
    // Takes the first key with one of the three prefixes; without one, the root name alone is
    // used.
    for (const auto& [chave, valor, linha] : d.campos) {
        const QString k = chave.toUpper();
        if (k.startsWith(QLatin1String("NNF_")) || k.startsWith(QLatin1String("NCT_")) || k.startsWith(QLatin1String("NMDF_")))
            return raiz + QLatin1Char(' ') + valor.trimmed();
    }
    return raiz;
}

// Skips empty groups at each level. Attributes go out before text or children, as the stream
// writer requires, and the writer does the escaping.
void escreve(QXmlStreamWriter& w, const No& no) {
    if (vazio(no)) return;
    w.writeStartElement(no.nome);
    for (const auto& [nome, valor] : no.atributos) w.writeAttribute(nome, valor);
    if (no.folha)
        w.writeCharacters(no.texto);
    else
        for (const auto& f : no.filhos) escreve(w, *f);
    w.writeEndElement();
}

}  // namespace

// Rewrites section commands into those converterTX2PorLayout reads. With X as the document's
// frame, incluirX, a=1, salvarX, incluirY, b=2, salvarY becomes INCLUIR, a=1, INCLUIRPARTE=Y, b=2,
// SALVARPARTE=Y, SALVAR.
QString comandosPorSecoes(const QString& tx2, const QString& quadroDocumento) {
    QStringList saida;
    bool aberto = false;
    for (const QString& bruta : tx2.split(QLatin1Char('\n'))) {
        const QString t = QString(bruta).remove(QLatin1Char('\r')).trimmed();
        const bool abre = t.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive);
        const bool fecha = t.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive);
        // A line with "=" is never a section command, so fields whose names begin with these words
        // pass through untouched.
        if ((abre || fecha) && !t.contains(QLatin1Char('='))) {
            const QString quadro = t.mid(abre ? 7 : 6);
            if (quadro.compare(quadroDocumento, Qt::CaseInsensitive) == 0) {
                // The document's own closing line writes nothing, because later sections still
                // belong to it. Its SALVAR comes when the next document opens or the text ends.
                if (abre && aberto) saida << QStringLiteral("SALVAR");
                if (abre) saida << QStringLiteral("INCLUIR");
                aberto = true;
            } else {
                saida << (abre ? QStringLiteral("INCLUIRPARTE=") : QStringLiteral("SALVARPARTE=")) + quadro;
            }
        } else {
            saida << bruta;
        }
    }
    if (aberto) saida << QStringLiteral("SALVAR");
    return saida.join(QLatin1Char('\n'));
}

// Takes the first matching line of the raw text, in any frame, ignoring case; it gives an empty
// string when there is none. Needing no parsing, it can still name a document whose conversion
// failed.
QString campoTX2(const QString& tx2, const QString& campo) {
    for (const QString& linha : tx2.split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (t.startsWith(campo + QLatin1Char('='), Qt::CaseInsensitive)) return t.mid(campo.size() + 1).trimmed();
    }
    return {};
}

QString converterUmDocumento(const QString& tx2, const UmDocumento& d) {
    NotasConvertidas r;
    try {
        r = converterTX2PorLayout(comandosPorSecoes(tx2, d.quadroDocumento), d.layout, d.raizDocumento, d.ns);
    } catch (const ErroConversao& e) {
        const QString numero = campoTX2(tx2, d.campoNumero);
        const QString texto = QString::fromUtf8(e.what());
        const QString nome = QStringLiteral("%1 %2").arg(d.especie, numero);
        // The error passes unchanged when there is no number to add or when the message already
        // starts with this name, which would otherwise appear twice.
        if (numero.isEmpty() || texto.startsWith(nome + QLatin1Char(':'))) throw;
        throw ErroConversao(QStringLiteral("%1: %2").arg(nome, texto));
    }
    // Zero documents are refused as well as several, so first() below has an element.
    if (r.notas.size() != 1)
        throw ErroConversao(QStringLiteral("TX2: %1 %2 no texto; esperado um").arg(r.notas.size()).arg(d.nome));
    return r.notas.first();
}

NotasConvertidas converterTX2NFe(const QString& tx2, const QString& versao) {
    // Compared without regard to case; any other version is refused before the text is read.
    if (versao.compare(QLatin1String("pl_009"), Qt::CaseInsensitive) != 0)
        throw ErroConversao(QStringLiteral("Versão de layout não suportada: %1").arg(versao));
    return converterTX2PorLayout(tx2, kLayout400, QStringLiteral("NFe"), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
}

// Works in two stages: the whole text is read and its nesting checked before any XML is built.
// Results follow the order of the documents in the text.
NotasConvertidas converterTX2PorLayout(const QString& tx2, const char* layout, const QString& raizDocumento,
                                       const QString& ns) {
    const Layout& l = layoutDe(layout);
    NotasConvertidas r;
    std::vector<std::unique_ptr<Quadro>> documentos;
    Quadro* atual = nullptr;
    // Line number counted from 1. The two lambdas capture it by reference, so their messages show
    // the current line.
    int n = 0;
    auto abre = [&](const QString& nome) {
        if (!atual) throw ErroConversao(QStringLiteral("TX2, linha %1: %2 fora de um documento").arg(n).arg(nome));
        if (!l.quadros.contains(nome.toUpper()))
            throw ErroConversao(QStringLiteral("TX2, linha %1: grupo desconhecido %2").arg(n).arg(nome));
        auto q = std::make_unique<Quadro>();
        q->nome = nome;
        q->linha = n;
        q->pai = atual;
        atual->filhos.push_back(std::move(q));
        atual = atual->filhos.back().get();
    };
    auto fecha = [&](const QString& nome) {
        // Only the innermost open frame can be closed, and by its own name. The document has no
        // parent, so it cannot be closed this way, only by SALVAR.
        if (!atual || !atual->pai || atual->nome.compare(nome, Qt::CaseInsensitive) != 0)
            throw ErroConversao(QStringLiteral("TX2, linha %1: fechamento de %2 sem abertura").arg(n).arg(nome));
        atual = atual->pai;
    };
    for (const QString& bruta : tx2.split(QLatin1Char('\n'))) {
        ++n;
        const QString linha = QString(bruta).remove(QLatin1Char('\r'));
        const QString t = linha.trimmed();
        if (t.isEmpty()) continue;
        const QString cmd = t.toUpper();
        if (cmd == QLatin1String("INCLUIR")) {
            if (atual) throw ErroConversao(QStringLiteral("TX2, linha %1: INCLUIR dentro de outro documento").arg(n));
            documentos.push_back(std::make_unique<Quadro>());
            atual = documentos.back().get();
            atual->nome = raizDocumento;
            atual->linha = n;
        } else if (cmd == QLatin1String("SALVAR")) {
            // Also refused while an inner frame is still open.
            if (!atual || atual->pai) throw ErroConversao(QStringLiteral("TX2, linha %1: SALVAR sem INCLUIR").arg(n));
            atual = nullptr;
        } else if (cmd == QLatin1String("INCLUIRITEM")) {
            abre(QStringLiteral("ITEM"));
        } else if (cmd == QLatin1String("SALVARITEM")) {
            fecha(QStringLiteral("ITEM"));
        } else if (cmd == QLatin1String("INCLUIRCOBRANCA")) {
            abre(QStringLiteral("COBRANCA"));
        } else if (cmd == QLatin1String("SALVARCOBRANCA")) {
            fecha(QStringLiteral("COBRANCA"));
        } else if (cmd.startsWith(QLatin1String("INCLUIRPARTE="))) {
            // The name is cut from `t` and not from the upper-case copy, so messages show it as
            // written; 13 is the length of "INCLUIRPARTE=".
            abre(t.mid(13).trimmed());
        } else if (cmd.startsWith(QLatin1String("SALVARPARTE="))) {
            fecha(t.mid(12).trimmed());
        } else {
            // Split at the first "=", so the value may contain more of them. It is taken from the
            // untrimmed line, which keeps its spaces; an "=" in first place leaves no key and is
            // refused.
            const int igual = linha.indexOf(QLatin1Char('='));
            if (igual < 1) throw ErroConversao(QStringLiteral("TX2, linha %1: linha inválida: %2").arg(n).arg(t));
            const QString chave = linha.left(igual).trimmed();
            const QString valor = linha.mid(igual + 1);
            // Tested before the open-document check, so instructions may stand inside or outside a
            // document. They go to the result and never into the XML.
            if (l.instrucoes.contains(chave.toUpper())) {
                r.instrucoes << chave + QLatin1Char('=') + valor;
                continue;
            }
            if (!atual) throw ErroConversao(QStringLiteral("TX2, linha %1: %2 fora de um documento").arg(n).arg(chave));
            atual->campos.append({chave, valor, n});
        }
    }
    if (atual) throw ErroConversao(QStringLiteral("TX2: documento sem SALVAR"));

    for (const auto& d : documentos) {
        No raiz;
        raiz.nome = raizDocumento;
        const DefQuadro& def = l.quadros.value(raizDocumento.toUpper());
        No* inf = &raiz;
        // The fixed elements between the root and the document's fields; `inf` ends at the
        // innermost, where monta starts.
        for (const QString& seg : def.caminho.caminho) inf = inf->novo(seg, 0);
        Montagem(l, nomeDocumento(raizDocumento, *d)).monta(*d, inf);
        QString xml;
        QXmlStreamWriter w(&xml);
        // The root is written here and not by escreve because it declares the namespace; it
        // therefore appears even when nothing below it has content.
        w.writeStartElement(raizDocumento);
        w.writeDefaultNamespace(ns);
        for (const auto& f : raiz.filhos) escreve(w, *f);
        w.writeEndElement();
        r.notas << xml;
    }
    return r;
}

}  // namespace edoc::nfe
