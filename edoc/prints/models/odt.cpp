/*
 * Fills placeholders in an OpenDocument file held in memory and packs the result again, without
 * touching the disk. The path is leZip, which unpacks the members, then preencheXml on the two XML
 * members that carry text, then gravaZip. Inside preencheXml the XML is cut into tags and text
 * nodes, neighbouring text nodes are joined into runs, and each run is searched as one string, so
 * a placeholder split by formatting is still found. Pieces that no value touched go back byte for
 * byte. Failures of the zip library come out as ErroModelo, except in ehOdt, which answers false.
 */
#include "edoc/prints/models/odt.h"

#include "edoc/prints/models/erro_modelo.h"

#include <QRegularExpression>
#include <QSet>

#include <zip.h>

#include <memory>

namespace modelos {

namespace {

// Elements that may stand inside a word of a paragraph: a placeholder may run
// across them. Any other tag ends the run of text a placeholder is sought in.
const QSet<QByteArray>& marcasEmLinha() {
    // Names are matched without the slash, so an opening and a closing tag count alike. A tab or
    // line break element is not listed, so a placeholder with one in its middle stays unfilled.
    static const QSet<QByteArray> s{"text:span",           "text:a",
                                    "text:bookmark",       "text:bookmark-start",
                                    "text:bookmark-end",   "text:soft-page-break",
                                    "text:change-start",   "text:change-end",
                                    "text:reference-mark", "text:reference-mark-start",
                                    "text:reference-mark-end", "office:annotation-end"};
    return s;
}

// One tag or one text node of the XML. The pieces in order, joined by their raw bytes, give back
// the whole input.
struct Pedaco {
    bool texto = false;
    QByteArray bruto;  // as in the file
    QString valor;  // text nodes: the decoded text
    // Set when a value changed the text; only then is the piece written from valor, escaped,
    // instead of from bruto.
    bool mudou = false;
};

// Turns the five named XML entities and numeric references into characters, since the
// placeholder's angle brackets are stored as entities: "&lt;&lt;NOME&gt;&gt;" becomes "<<NOME>>".
// What it does not recognise is copied as it stands.
QString decodifica(const QByteArray& bruto) {
    const QString s = QString::fromUtf8(bruto);
    if (!s.contains(QLatin1Char('&'))) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('&')) {
            out.append(s[i]);
            continue;
        }
        const qsizetype fim = s.indexOf(QLatin1Char(';'), i);
        if (fim < 0) {
            out.append(s.mid(i));
            break;
        }
        const QString ent = s.mid(i + 1, fim - i - 1);
        if (ent == QLatin1String("lt")) out.append(QLatin1Char('<'));
        else if (ent == QLatin1String("gt")) out.append(QLatin1Char('>'));
        else if (ent == QLatin1String("amp")) out.append(QLatin1Char('&'));
        else if (ent == QLatin1String("quot")) out.append(QLatin1Char('"'));
        else if (ent == QLatin1String("apos")) out.append(QLatin1Char('\''));
        else if (ent.startsWith(QLatin1Char('#'))) {
            // Both number bases are read: "&#65;" and "&#x41;" each give "A". A number that does
            // not parse keeps its original spelling.
            bool ok = false;
            const uint cp = ent.startsWith(QLatin1String("#x")) || ent.startsWith(QLatin1String("#X"))
                                ? ent.mid(2).toUInt(&ok, 16)
                                : ent.mid(1).toUInt(&ok, 10);
            if (ok) {
                const char32_t c = char32_t(cp);
                out.append(QString::fromUcs4(&c, 1));
            } else {
                out.append(s.mid(i, fim - i + 1));
            }
        } else {
            out.append(s.mid(i, fim - i + 1));
        }
        // Continues after the semicolon, so decoded text is not decoded twice: "&amp;lt;" gives
        // "&lt;" and not "<".
        i = fim;
    }
    return out;
}

// Makes text fit for a text node. Quotes stay as they are, which is enough there but would not be
// inside an attribute. Characters that XML forbids are dropped, because a single one in a value
// would make the whole member unreadable.
QByteArray escapa(const QString& texto) {
    QString out;
    out.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u == '&') out += QLatin1String("&amp;");
        else if (u == '<') out += QLatin1String("&lt;");
        else if (u == '>') out += QLatin1String("&gt;");
        else if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') continue;  // not allowed in XML
        else if (u == 0xFFFE || u == 0xFFFF) continue;
        else out.append(c);
    }
    return out.toUtf8();
}

// The element name without slash or attributes: "</text:span>" and "<text:span a='1'>" both give
// "text:span". Comments and CDATA sections yield names starting with "!", which are not inline
// marks and so end a run.
QByteArray nomeDaMarca(const QByteArray& marca) {
    qsizetype i = 1;
    if (i < marca.size() && marca[i] == '/') ++i;
    qsizetype j = i;
    while (j < marca.size() && marca[j] != ' ' && marca[j] != '>' && marca[j] != '/' && marca[j] != '\t' &&
           marca[j] != '\n' && marca[j] != '\r')
        ++j;
    return marca.mid(i, j - i);
}

// Cuts the XML without checking that it is well formed. Every byte lands in exactly one piece, and
// a construct left open runs to the end of the input, so the loop always advances.
std::vector<Pedaco> separa(const QByteArray& xml) {
    std::vector<Pedaco> out;
    qsizetype i = 0;
    const qsizetype n = xml.size();
    while (i < n) {
        if (xml[i] == '<') {
            qsizetype j;
            if (xml.mid(i, 4) == "<!--") {
                j = xml.indexOf("-->", i + 4);
                j = j < 0 ? n : j + 3;
            } else if (xml.mid(i, 9) == "<![CDATA[") {
                j = xml.indexOf("]]>", i + 9);
                j = j < 0 ? n : j + 3;
            } else {
                j = i + 1;
                // Holds the open quote character, because a ">" inside an attribute value is legal
                // and must not end the tag.
                char aspas = 0;
                while (j < n) {
                    const char c = xml[j];
                    if (aspas) {
                        if (c == aspas) aspas = 0;
                    } else if (c == '"' || c == '\'') {
                        aspas = c;
                    } else if (c == '>') {
                        break;
                    }
                    ++j;
                }
                j = j < n ? j + 1 : n;
            }
            out.push_back(Pedaco{false, xml.mid(i, j - i), {}, false});
            i = j;
        } else {
            qsizetype j = xml.indexOf('<', i);
            if (j < 0) j = n;
            Pedaco p;
            p.texto = true;
            p.bruto = xml.mid(i, j - i);
            p.valor = decodifica(p.bruto);
            out.push_back(std::move(p));
            i = j;
        }
    }
    return out;
}

// Fills the placeholders of one run of text nodes (indices into `pedacos`).
void preencheTrecho(std::vector<Pedaco>& pedacos, const std::vector<size_t>& nos, const Valores& valores) {
    if (nos.empty()) return;
    QString junto;
    std::vector<qsizetype> inicio, fim;  // each node's place in the joined text, as found
    inicio.reserve(nos.size());
    fim.reserve(nos.size());
    for (size_t k : nos) {
        // Offsets count characters of the decoded text, not bytes of the file. They are taken once
        // and stay valid for the untouched left part of each node.
        inicio.push_back(junto.size());
        junto += pedacos[k].valor;
        fim.push_back(junto.size());
    }
    if (!junto.contains(QLatin1String("<<"))) return;
    static const QRegularExpression marcador(QStringLiteral("<<([^<>]*)>>"));
    struct Achado {
        qsizetype de, ate;
        QString valor;
    };
    std::vector<Achado> achados;
    for (auto it = marcador.globalMatch(junto); it.hasNext();) {
        const auto m = it.next();
        const auto v = valores.constFind(m.captured(1).toUpper());
        // A name without a value is not recorded, so its placeholder remains visible in the
        // document.
        if (v != valores.constEnd()) achados.push_back({m.capturedStart(), m.capturedEnd(), *v});
    }
    // From the last to the first, so that earlier offsets hold.
    for (auto a = achados.rbegin(); a != achados.rend(); ++a) {
        // k0 is the node holding the first character and k1 the one holding the last. For "Sr.
        // <<NO" and "ME>>, oi" the match runs from 4 to 12, the nodes cover 0 to 8 and 8 to 16, so
        // k0 is the first and k1 the second.
        size_t k0 = 0, k1 = 0;
        for (size_t k = 0; k < nos.size(); ++k) {
            if (inicio[k] <= a->de && a->de < fim[k]) k0 = k;
            if (inicio[k] < a->ate && a->ate <= fim[k]) k1 = k;
        }
        Pedaco& p0 = pedacos[nos[k0]];
        // Text after the placeholder in the same node must be saved before the node is rewritten;
        // with several nodes it stays in the last one.
        const QString resto = k0 == k1 ? p0.valor.mid(a->ate - inicio[k0]) : QString();
        if (k1 != k0) {
            Pedaco& p1 = pedacos[nos[k1]];
            p1.valor = p1.valor.mid(a->ate - inicio[k1]);
            p1.mudou = true;
            for (size_t k = k0 + 1; k < k1; ++k) {
                pedacos[nos[k]].valor.clear();
                pedacos[nos[k]].mudou = true;
            }
        }
        // The whole value goes into the first node and so takes the formatting in force where the
        // placeholder starts. With "Ana" the example above becomes "Sr. Ana" and ", oi".
        p0.valor = p0.valor.left(a->de - inicio[k0]) + a->valor + resto;
        p0.mudou = true;
    }
}

// Ties the library's error record to a scope, so it is released on the throwing paths too.
struct ZipErro {
    zip_error_t e;
    ZipErro() { zip_error_init(&e); }
    ~ZipErro() { zip_error_fini(&e); }
    QString texto() { return QString::fromUtf8(zip_error_strerror(&e)); }
};

}  // namespace

// The two-byte check spares most other files the unpacking. The decision rests on the mimetype
// member, since other zip-based formats begin with the same bytes.
bool ehOdt(const QByteArray& arquivo) {
    if (!arquivo.startsWith("PK")) return false;
    try {
        for (const auto& [nome, dados] : leZip(arquivo))
            if (nome == QLatin1String("mimetype"))
                return dados.trimmed() == "application/vnd.oasis.opendocument.text" ||
                       dados.trimmed() == "application/vnd.oasis.opendocument.text-template";
    } catch (const ErroModelo&) {
    }
    return false;
}

// Text nodes gather in trecho until a tag that is not inline closes the run, which keeps a match
// from crossing paragraphs.
QByteArray preencheXml(const QByteArray& xml, const Valores& valores) {
    std::vector<Pedaco> pedacos = separa(xml);
    std::vector<size_t> trecho;
    for (size_t k = 0; k < pedacos.size(); ++k) {
        if (pedacos[k].texto) {
            trecho.push_back(k);
        } else if (!marcasEmLinha().contains(nomeDaMarca(pedacos[k].bruto))) {
            preencheTrecho(pedacos, trecho, valores);
            trecho.clear();
        }
    }
    // Text after the last closing tag has no later tag to trigger the filling.
    preencheTrecho(pedacos, trecho, valores);
    QByteArray out;
    out.reserve(xml.size() + 256);
    for (const Pedaco& p : pedacos) out += p.mudou ? escapa(p.valor) : p.bruto;
    return out;
}

std::vector<std::pair<QString, QByteArray>> leZip(const QByteArray& zip) {
    ZipErro erro;
    // The zero means the library does not take ownership of the bytes; zip must stay alive until
    // the archive is closed, which happens within this function.
    zip_source_t* fonte = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &erro.e);
    if (!fonte) throw ErroModelo(QStringLiteral("Arquivo do modelo ilegível: %1").arg(erro.texto()));
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &erro.e);
    if (!z) {
        // The archive takes over the source only when opening succeeds, so on failure it is still
        // ours to free.
        zip_source_free(fonte);
        throw ErroModelo(QStringLiteral("O modelo não é um documento de texto válido: %1").arg(erro.texto()));
    }
    std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(z, [](zip_t* p) { zip_discard(p); });
    std::vector<std::pair<QString, QByteArray>> out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) throw ErroModelo(QStringLiteral("Membro ilegível no modelo"));
        QByteArray dados;
        if (st.size > 0) {
            // Checked on the declared unpacked size, before memory is reserved for it; the limit
            // is 256 MiB for each member.
            if (st.size > 256u * 1024u * 1024u) throw ErroModelo(QStringLiteral("Membro grande demais no modelo"));
            zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
            if (!f) throw ErroModelo(QStringLiteral("Membro ilegível no modelo: %1").arg(QString::fromUtf8(st.name)));
            dados.resize(qsizetype(st.size));
            const zip_int64_t lido = zip_fread(f, dados.data(), st.size);
            zip_fclose(f);
            if (lido != zip_int64_t(st.size))
                throw ErroModelo(QStringLiteral("Membro ilegível no modelo: %1").arg(QString::fromUtf8(st.name)));
        }
        out.emplace_back(QString::fromUtf8(st.name), dados);
    }
    return out;
}

QByteArray gravaZip(const std::vector<std::pair<QString, QByteArray>>& membros) {
    ZipErro erro;
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &erro.e);
    if (!destino) throw ErroModelo(erro.texto());
    // Closing the archive gives up one reference to the source. The extra one keeps the buffer
    // alive so that the finished bytes can be read back.
    zip_source_keep(destino);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> guardaDestino(destino, [](zip_source_t* s) { zip_source_free(s); });
    zip_t* z = zip_open_from_source(destino, ZIP_TRUNCATE, &erro.e);
    if (!z) throw ErroModelo(QStringLiteral("Não foi possível montar o documento: %1").arg(erro.texto()));
    // Does not return. The message is copied first because its text belongs to the archive that is
    // then discarded.
    auto falha = [&](const QString& o) {
        const QString t = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        throw ErroModelo(QStringLiteral("Não foi possível montar o documento (%1): %2").arg(o, t));
    };
    // "mimetype" first and stored, as the format asks.
    std::vector<const std::pair<QString, QByteArray>*> ordem;
    for (const auto& m : membros)
        if (m.first == QLatin1String("mimetype")) ordem.push_back(&m);
    for (const auto& m : membros)
        if (m.first != QLatin1String("mimetype")) ordem.push_back(&m);
    for (const auto* m : ordem) {
        const QByteArray nome = m->first.toUtf8();
        // The member's bytes are only referenced and are read when the archive is closed, so
        // membros must not change before then.
        zip_source_t* s = zip_source_buffer(z, m->second.constData(), zip_uint64_t(m->second.size()), 0);
        if (!s) falha(m->first);
        zip_int64_t idx;
        if (nome.endsWith('/')) {
            // A directory entry has no content, so its source is not handed over and is freed
            // here. The name goes in without its slash, which the library adds itself.
            zip_source_free(s);
            idx = zip_dir_add(z, nome.left(nome.size() - 1).constData(), ZIP_FL_ENC_UTF_8);
        } else {
            idx = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (idx < 0) zip_source_free(s);
        }
        if (idx < 0) falha(m->first);
        if (zip_set_file_compression(z, zip_uint64_t(idx), m->first == QLatin1String("mimetype") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            falha(m->first);
    }
    if (zip_close(z) != 0) falha(QStringLiteral("zip"));
    // From here the archive no longer exists after its successful close, so errors are thrown
    // directly and not through falha.
    if (zip_source_open(destino) != 0) throw ErroModelo(QStringLiteral("Não foi possível montar o documento"));
    zip_source_seek(destino, 0, SEEK_END);
    const zip_int64_t tamanho = zip_source_tell(destino);
    zip_source_seek(destino, 0, SEEK_SET);
    QByteArray out;
    out.resize(qsizetype(tamanho));
    const zip_int64_t lido = zip_source_read(destino, out.data(), zip_uint64_t(tamanho));
    zip_source_close(destino);
    if (lido != tamanho) throw ErroModelo(QStringLiteral("Não foi possível montar o documento"));
    return out;
}

// Both members are replaced in place, so the order and the remaining members reach gravaZip as
// read.
QByteArray preencheOdt(const QByteArray& odt, const Valores& valores) {
    auto membros = leZip(odt);
    for (auto& [nome, dados] : membros)
        if (nome == QLatin1String("content.xml") || nome == QLatin1String("styles.xml")) dados = preencheXml(dados, valores);
    return gravaZip(membros);
}

}  // namespace modelos
