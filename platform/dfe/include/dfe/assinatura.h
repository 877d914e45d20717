#pragma once
// XML-DSig, enveloped: the element with the given name (and its Id) is
// signed with RSA-SHA1 over inclusive C14N, and the Signature, holding the
// certificate, goes right after it inside its parent.

#include "dfe/certificado.h"

#include <QByteArray>
#include <QString>

namespace dfe {

// Throws XmlError or CertificadoError.
QByteArray assinaXml(const QByteArray& xml, const QString& elemento, const CertificadoA1& certificado);

// True when every Signature of the document verifies with the certificate it
// carries (the certificate itself is not checked against an authority).
// `erro` names the failure.
bool verificaAssinatura(const QByteArray& xml, QString* erro = nullptr);

}  // namespace dfe
