#pragma once
// SOAP 1.2 as the tax authority's services speak it: the message inside
// <xxxDadosMsg> of the service's namespace, the answer inside <xxxResultMsg>.

#include <QByteArray>
#include <QString>

namespace dfe {

// `cabecalho`, when not empty, goes as the whole content of soap12:Header.
QByteArray envelopeSoap12(const QByteArray& mensagem, const QString& elementoDados, const QString& namespaceWsdl,
                          const QByteArray& cabecalho = {});
// The authority's result element, without envelope or result wrapper.
// Throws XmlError on a malformed, empty or faulted answer.
QByteArray resultadoSoap12(const QByteArray& resposta);

}  // namespace dfe
