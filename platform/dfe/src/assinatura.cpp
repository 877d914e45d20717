/*
 * Signs one element of an XML document and verifies the signatures a document carries, with
 * libxml2 for the tree and xmlsec for the cryptography. Both directions start the library once,
 * parse the text and register the Id attributes, because a signature refers to its element as
 * "#Id". Signing puts an empty template into the tree, lets xmlsec fill in digest, value and
 * certificate, and writes out the whole document. Verifying collects the signatures first and then
 * checks them one by one, stopping at the first failure.
 */
#include "dfe/assinatura.h"

#include "dfe/xml.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <mutex>
#include <vector>

namespace dfe {

namespace {

void initXmlsec() {
    static std::once_flag once;
    // If the lambda throws, call_once leaves the flag unset, so the next call tries the start
    // again.
    std::call_once(once, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            throw XmlError("A biblioteca de assinatura XML não pôde ser iniciada");
        xmlSecErrorsDefaultCallbackEnableOutput(0);  // failures come back as results
    });
}

// Registers the Id attributes as IDs (there is no DTD to say so).
void registerIds(xmlNodePtr node) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlAttrPtr attr = xmlHasProp(node, BAD_CAST "Id")) {
            xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
            // xmlAddID keeps its own copy of the value, so it can be freed below. When a value
            // repeats, the first attribute in document order stays registered.
            if (value && !xmlGetID(node->doc, value)) xmlAddID(nullptr, node->doc, value, attr);
            xmlFree(value);
        }
        registerIds(node->children);
    }
}

// Searches depth first, in document order, through the node, its siblings and their descendants.
// The name is compared without prefix or namespace, and the first match wins.
xmlNodePtr findElement(xmlNodePtr node, const QByteArray& name) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) return node;
        if (xmlNodePtr found = findElement(node->children, name)) return found;
    }
    return nullptr;
}

void findSignatures(xmlNodePtr node, std::vector<xmlNodePtr>& out) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlSecCheckNodeName(node, xmlSecNodeSignature, xmlSecDSigNs)) {
            out.push_back(node);
            // The search does not go inside a Signature, so one nested in another is not listed.
            continue;
        }
        findSignatures(node->children, out);
    }
}

// The DER of the first X509Certificate of the signature's KeyInfo.
QByteArray certificadoDaAssinatura(xmlNodePtr sig) {
    xmlNodePtr ki = xmlSecFindChild(sig, xmlSecNodeKeyInfo, xmlSecDSigNs);
    xmlNodePtr dados = ki ? xmlSecFindChild(ki, xmlSecNodeX509Data, xmlSecDSigNs) : nullptr;
    xmlNodePtr cert = dados ? xmlSecFindChild(dados, xmlSecNodeX509Certificate, xmlSecDSigNs) : nullptr;
    if (!cert) return {};
    xmlChar* texto = xmlNodeGetContent(cert);
    const QByteArray b64(texto ? reinterpret_cast<const char*>(texto) : "");
    xmlFree(texto);
    // Base64 in XML is often wrapped: simplified() turns each run of white space into one space,
    // and replace() then removes these.
    return QByteArray::fromBase64(b64.simplified().replace(' ', ""));
}

// Owns an xmlsec context for one scope, so that an exception or early return frees it. Destroying
// the context also destroys the key stored in signKey, which must not be freed separately.
struct DSigCtx {
    explicit DSigCtx(xmlSecKeysMngrPtr m = nullptr) : ctx(xmlSecDSigCtxCreate(m)) {}
    ~DSigCtx() {
        if (ctx) xmlSecDSigCtxDestroy(ctx);
    }
    xmlSecDSigCtxPtr ctx;
};

}  // namespace

QByteArray assinaXml(const QByteArray& xml, const QString& elemento, const CertificadoA1& certificado) {
    initXmlsec();
    if (certificado.vazio()) throw CertificadoError("Certificado digital não carregado");
    XmlDoc doc = parseXml(xml);
    xmlNodePtr alvo = findElement(rootElement(doc.get()), elemento.toUtf8());
    // The Signature becomes a sibling of the element, so the element needs a parent element; the
    // document root is refused.
    if (!alvo || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE)
        throw XmlError(QStringLiteral("Elemento %1 não encontrado para assinar").arg(elemento).toStdString());
    xmlChar* id = xmlGetProp(alvo, BAD_CAST "Id");
    if (!id || !*id) {
        xmlFree(id);
        throw XmlError(QStringLiteral("O elemento %1 não tem Id").arg(elemento).toStdString());
    }
    // An Id of "X1" gives the reference "#X1". The text is copied, so the libxml2 string can be
    // freed right away.
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
    xmlFree(id);
    registerIds(rootElement(doc.get()));

    xmlNodePtr sig = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!sig) throw XmlError("Não foi possível montar a assinatura");
    // Until it is linked into the tree the template belongs to this function and is freed by hand;
    // from then on it is freed with the document.
    if (!xmlAddNextSibling(alvo, sig)) {
        xmlFreeNode(sig);
        throw XmlError("Não foi possível montar a assinatura");
    }
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.constData(), nullptr);
    // The transforms are recorded in the signature, and a verifier repeats them in this order:
    // leave out the signature, then canonicalize.
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId))
        throw XmlError("Não foi possível montar a assinatura");
    xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNodePtr x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    // Adds an empty certificate node as a placeholder, which signing fills from the certificate
    // attached to the key below.
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509)) throw XmlError("Não foi possível montar a assinatura");

    DSigCtx dsig;
    dsig.ctx->signKey =
        xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(certificado.chavePem.constData()),
                                     static_cast<xmlSecSize>(certificado.chavePem.size()), xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    // The PEM key holds no certificate, so it is attached here; without it there would be nothing
    // to write into the placeholder.
    if (!dsig.ctx->signKey ||
        xmlSecCryptoAppKeyCertLoadMemory(dsig.ctx->signKey,
                                         reinterpret_cast<const xmlSecByte*>(certificado.certificadoPem.constData()),
                                         static_cast<xmlSecSize>(certificado.certificadoPem.size()), xmlSecKeyDataFormatPem) < 0)
        throw CertificadoError("A chave do certificado digital não pôde ser usada");
    if (xmlSecDSigCtxSign(dsig.ctx, sig) < 0) throw XmlError("A assinatura do XML falhou");

    xmlChar* out = nullptr;
    int size = 0;
    // Writes the document without reindenting: white space added inside the signed element would
    // change its digest.
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    QByteArray result(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    return result;
}

// Failures, including exceptions from parsing or library start, come back as false with their text
// in `erro`, when given. On success `erro` is left untouched.
bool verificaAssinatura(const QByteArray& xml, QString* erro) {
    auto falha = [&](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    try {
        initXmlsec();
        XmlDoc doc = parseXml(xml);
        xmlNodePtr root = rootElement(doc.get());
        registerIds(root);
        std::vector<xmlNodePtr> assinaturas;
        findSignatures(root, assinaturas);
        // A document without signatures fails instead of passing with nothing checked.
        if (assinaturas.empty()) return falha(QStringLiteral("Assinatura não encontrada"));
        int n = 0;
        for (xmlNodePtr sig : assinaturas) {
            ++n;
            // The key is the certificate the signature carries: no store of
            // authorities is loaded (the certificate is not judged here).
            const QByteArray der = certificadoDaAssinatura(sig);
            if (der.isEmpty()) return falha(QStringLiteral("Assinatura %1 sem certificado").arg(n));
            xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(der.constData()),
                                                              static_cast<xmlSecSize>(der.size()),
                                                              xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
            if (!chave) return falha(QStringLiteral("Certificado da assinatura %1 ilegível").arg(n));
            bool ok = false;
            {
                DSigCtx dsig;
                // The context takes ownership of the key and frees it at the end of this block.
                // With the key already set, xmlsec does not look for one through KeyInfo.
                dsig.ctx->signKey = chave;
                dsig.ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
                // Both tests are needed: the return value only tells that processing ran to its
                // end, while a digest or signature that does not match shows in the status.
                ok = xmlSecDSigCtxVerify(dsig.ctx, sig) >= 0 && dsig.ctx->status == xmlSecDSigStatusSucceeded;
            }
            if (!ok) return falha(QStringLiteral("Assinatura %1 não confere").arg(n));
        }
        return true;
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

}  // namespace dfe
