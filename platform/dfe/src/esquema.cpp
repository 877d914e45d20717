/*
 * Picks the XSD file for a fiscal document, validates the document against it and returns the
 * messages as a list, empty when it passes. The root's namespace, local name and version decide
 * the file name, which is then looked up on disk. Parsed schemas sit in a process-wide cache
 * behind a mutex, while validation contexts live for one call. For the cte and mdfe families a
 * second walk checks nested modal and event groups against schemas of their own, adding to the
 * same list.
 */
#include "dfe/esquema.h"

#include "dfe/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace dfe {

namespace {

// The loader libxml2 had before ours was set. Null also means the hook is not installed yet, which
// `esquema` tests under its lock.
xmlExternalEntityLoader carregadorPadrao = nullptr;

// Schemas import their neighbours by relative paths; nothing comes from the network.
xmlParserInputPtr carregaLocal(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    const QByteArray u(url ? url : "");
    if (u.contains("://") && !u.startsWith("file://")) return nullptr;
    return carregadorPadrao(url, id, ctxt);
}

void coletaErro(void* ctx, const xmlError* e) {
    auto* erros = static_cast<QStringList*>(ctx);
    if (!e || !e->message) return;
    const QString msg = QString::fromUtf8(e->message).trimmed();
    *erros << (e->line > 0 ? QStringLiteral("linha %1: %2").arg(e->line).arg(msg) : msg);
}

// The schemas read, freed when the program ends.
struct EsquemasLidos {
    QHash<QString, xmlSchemaPtr> lidos;
    // The cache owns the schemas: pointers handed out by `esquema` are borrowed and must not be
    // freed by callers.
    ~EsquemasLidos() {
        for (xmlSchemaPtr s : std::as_const(lidos)) xmlSchemaFree(s);
    }
};

// Each schema read once for the program's life; validation contexts are per call.
xmlSchemaPtr esquema(const QString& arquivo, QStringList& erros) {
    static QMutex trava;
    static EsquemasLidos cache;
    QHash<QString, xmlSchemaPtr>& lidos = cache.lidos;
    // Held through the parse as well, so two threads asking for the same file cannot both read and
    // insert it, and the hook below is installed once.
    QMutexLocker l(&trava);
    if (auto it = lidos.constFind(arquivo); it != lidos.constEnd()) return *it;
    if (!carregadorPadrao) {
        // The old loader must be saved before the swap, because `carregaLocal` forwards to it.
        carregadorPadrao = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(carregaLocal);
    }
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
    QStringList avisos;
    xmlSchemaSetParserStructuredErrors(p, reinterpret_cast<xmlStructuredErrorFunc>(coletaErro), &avisos);
    xmlSchemaPtr s = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
    // A failure is not cached, so the next call reads the file again. Only the first parser
    // message is reported.
    if (!s) {
        erros << QStringLiteral("Esquema ilegível: %1 (%2)").arg(arquivo, avisos.value(0));
        return nullptr;
    }
    lidos.insert(arquivo, s);
    return s;
}

QString atributo(xmlNodePtr n, const char* nome) {
    // xmlGetProp returns a copy that must be freed here. A missing attribute gives a null string,
    // so callers see it as empty, just like a blank one.
    xmlChar* v = xmlGetProp(n, BAD_CAST nome);
    const QString t = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return t;
}

QString ns(xmlNodePtr n) {
    return n && n->ns && n->ns->href ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) : QString();
}

// The first element of the name below `n`, at any depth.
xmlNodePtr procura(xmlNodePtr n, const char* nome) {
    // Depth first in document order, ignoring namespaces; `n` itself is not tested.
    for (xmlNodePtr f = firstElement(n); f; f = nextElement(f)) {
        if (localName(f) == QLatin1String(nome)) return f;
        if (xmlNodePtr achado = procura(f, nome)) return achado;
    }
    return nullptr;
}

// "nfe", "cte" or "mdfe" from the namespace; empty for any other.
QString familia(xmlNodePtr n) {
    const QString u = ns(n);
    const QString base = QStringLiteral("http://www.portalfiscal.inf.br/");
    if (!u.startsWith(base)) return {};
    const QString f = u.mid(base.size());
    return f == u"nfe" || f == u"cte" || f == u"mdfe" ? f : QString();
}

// The file `nome` of the family's layout folder (or of `pasta` itself).
QString arquivoNaPasta(const QString& pasta, const QString& fam, const QString& versaoLayout, const QString& nome) {
    // The layout folder wins over `pasta`: for cte and 4.00 the first try is under "cte-4.00/".
    // Empty means neither place has the file.
    for (const QString& c : {QDir(pasta).filePath(fam + u'-' + versaoLayout + u'/' + nome), QDir(pasta).filePath(nome)})
        if (QFileInfo(c).isFile()) return c;
    return {};
}

// NF-e events are checked by the schema of their type.
QString nomeEventoNFe(const QString& raiz, const QString& tpEvento) {
    struct Tipo {
        const char* tp;
        const char* env;
        const char* proc;
        const char* ret;
    };
    static const Tipo tipos[] = {{"110111", "envEventoCancNFe", "procEventoCancNFe", "retEnvEventoCancNFe"},
                                 {"110140", "envEPEC", "procEPEC", "retEnvEPEC"},
                                 {"110110", "envCCe", "procCCeNFe", "retEnvCCe"}};
    // An envEvento of type 110110 gives "envCCe". An unknown or empty type keeps the root's name.
    // The last branch takes whatever is not one of the first two roots, so callers pass only the
    // three event roots.
    for (const Tipo& t : tipos)
        if (tpEvento == QLatin1String(t.tp))
            return QLatin1String(raiz == u"envEvento" ? t.env : raiz == u"procEventoNFe" ? t.proc : t.ret);
    return raiz;
}

// A message declares its version on its root, a document (NFe, CTe, MDFe) on its inf group.
QString versaoDe(xmlNodePtr raiz) {
    const QString v = atributo(raiz, "versao");
    return v.isEmpty() ? atributo(firstElement(raiz), "versao") : v;
}

QString arquivoPara(xmlNodePtr raiz, const QString& pasta) {
    const QString fam = familia(raiz);
    if (fam.isEmpty()) return {};
    const QString nome = localName(raiz);
    const QString versao = versaoDe(raiz);
    if (versao.isEmpty()) return {};
    QString base = nome == u"nfeProc"    ? QStringLiteral("procNFe")
                   : nome == u"cteProc"  ? QStringLiteral("procCTe")
                   : nome == u"mdfeProc" ? QStringLiteral("procMDFe")
                                         : nome;
    if (fam == u"nfe" && (nome == u"envEvento" || nome == u"procEventoNFe" || nome == u"retEnvEvento")) {
        // The first tpEvento found decides the schema for the whole batch.
        xmlNodePtr tp = procura(raiz, "tpEvento");
        base = nomeEventoNFe(nome, tp ? textOf(tp).trimmed() : QString());
    }
    // Events and answers of the NF-e (1.00) live in the 4.00 folder.
    const QString layout = fam == u"nfe" ? QStringLiteral("4.00") : versao;
    // The file keeps the document's own version even when the folder differs: an NF-e correction
    // event at 1.00 is sought as nfe-4.00/envCCe_v1.00.xsd.
    const QString sufixo = QStringLiteral("_v") + versao + QStringLiteral(".xsd");
    const QString exato = arquivoNaPasta(pasta, fam, layout, base + sufixo);
    // Names that do not begin with the family, such as procNFe, have no lower-case variant to try.
    if (!exato.isEmpty() || !base.startsWith(fam, Qt::CaseInsensitive)) return exato;
    // The documents' schemas are named in lower case: NFe in nfe_v4.00.xsd, CTeOS in cteOS_v4.00.xsd.
    return arquivoNaPasta(pasta, fam, layout, fam + base.mid(fam.size()) + sufixo);
}

// One element against a global declaration of the schema.
void validaElemento(xmlSchemaPtr s, xmlNodePtr n, QStringList& erros) {
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(coletaErro), &erros);
    const int r = n ? xmlSchemaValidateOneElement(v, n) : -1;
    xmlSchemaFreeValidCtxt(v);
    // A non-zero result without a message still has to show up. If the list already holds
    // something, the document is already reported as failing.
    if (r != 0 && erros.isEmpty()) erros << QStringLiteral("Falha na validação do esquema");
}

// Left, the element name inside infModal; right, the part it gives to the schema's file name.
const char* const kModais[][2] = {{"rodo", "Rodoviario"}, {"aereo", "Aereo"},  {"aquav", "Aquaviario"},
                                  {"ferrov", "Ferroviario"}, {"duto", "Dutoviario"}, {"multimodal", "MultiModal"}};

// The groups whose content the document's schema leaves open: the modal of
// a CT-e or MDF-e and the detail of their events.
void validaGrupos(xmlNodePtr n, const QString& fam, const QString& layout, const QString& pasta, QStringList& erros) {
    // A matched group is validated whole and not walked further; other elements are descended
    // into. With cte, rodo and versaoModal 4.00 the file is cteModalRodoviario_v4.00.xsd. A
    // missing schema is recorded as an error and the walk goes on with the siblings.
    for (xmlNodePtr f = firstElement(n); f; f = nextElement(f)) {
        const QString nome = localName(f);
        xmlNodePtr conteudo = firstElement(f);
        QString arquivo;
        if (nome == u"infModal" && conteudo) {
            const QString modal = localName(conteudo);
            for (const auto& m : kModais)
                if (modal == QLatin1String(m[0]))
                    arquivo = arquivoNaPasta(pasta, fam, layout,
                                             fam + QStringLiteral("Modal") + QLatin1String(m[1]) + QStringLiteral("_v") +
                                                 atributo(f, "versaoModal") + QStringLiteral(".xsd"));
            if (arquivo.isEmpty()) {
                erros << QStringLiteral("Sem esquema para o modal %1 versão %2").arg(modal, atributo(f, "versaoModal"));
                continue;
            }
        } else if (nome == u"detEvento" && conteudo) {
            arquivo = arquivoNaPasta(pasta, fam, layout,
                                     localName(conteudo) + QStringLiteral("_v") + atributo(f, "versaoEvento") +
                                         QStringLiteral(".xsd"));
            if (arquivo.isEmpty()) {
                erros << QStringLiteral("Sem esquema para o evento %1 versão %2")
                             .arg(localName(conteudo), atributo(f, "versaoEvento"));
                continue;
            }
        } else {
            validaGrupos(f, fam, layout, pasta, erros);
            continue;
        }
        // On null, `esquema` has already added its own message.
        if (xmlSchemaPtr s = esquema(arquivo, erros)) validaElemento(s, conteudo, erros);
    }
}

}  // namespace

// Chooses the file as `validaEsquema` does, without validating. Malformed XML, an unknown family,
// a missing version and a missing file all give the same empty string.
QString esquemaDoDocumento(const QByteArray& xml, const QString& pasta) {
    try {
        XmlDoc doc = parseXml(xml);
        return arquivoPara(rootElement(doc.get()), pasta);
    } catch (const XmlError&) {
        return {};
    }
}

QStringList validaEsquema(const QByteArray& xml, const QString& pasta) {
    XmlDoc doc;
    try {
        doc = parseXml(xml);
    } catch (const XmlError& e) {
        return {QString::fromUtf8(e.what())};
    }
    xmlNodePtr raiz = rootElement(doc.get());
    const QString arquivo = arquivoPara(raiz, pasta);
    if (arquivo.isEmpty())
        return {QStringLiteral("Sem esquema para o elemento %1 versão %2 em %3")
                    .arg(localName(raiz), versaoDe(raiz), pasta)};
    QStringList erros;
    xmlSchemaPtr s = esquema(arquivo, erros);
    if (!s) return erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(coletaErro), &erros);
    const int r = xmlSchemaValidateDoc(v, doc.get());
    xmlSchemaFreeValidCtxt(v);
    if (r != 0 && erros.isEmpty()) erros << QStringLiteral("Falha na validação do esquema");
    const QString fam = familia(raiz);
    // Runs even after the main schema has failed, so one call reports both sets of errors.
    if (fam == u"cte" || fam == u"mdfe") validaGrupos(raiz, fam, versaoDe(raiz), pasta, erros);
    return erros;
}

}  // namespace dfe
