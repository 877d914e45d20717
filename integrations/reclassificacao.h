#pragma once
// A product reclassification announced to the maker's webhook API
// ("Reclassificacao"): the document's head and the items whose origin and
// destination products differ, for a production order ("OP"), an entry note
// ("NF"), a shipment ("FAT") or a boning production order ("EP").

#include <net/json.h>

#include <QString>

namespace hostdb {
class Session;
}

namespace integracao {

class TConexao;

class TReclassificacao {
public:
    explicit TReclassificacao(hostdb::Session& session) : session_(session) {}

    // The document posted; empty when there is no head row. Throws the
    // missing-items message.
    net::Json Documento(const QString& AId_Reclassificacao, const QString& AOperacao,
                          const QString& ATipoReclassificacao);
    // "OK" on success or when nothing was to be sent; else the failure's text.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno);
    // Posts a document composed beforehand (Documento) over `conexao`: "OK"
    // or the failure's text, as Post_Reclassificacao.
    QString PostDocumento(TConexao& conexao, const net::Json& documento, const QString& AId_Reclassificacao,
                          const QString& AOperacao, const QString& AJsonRetorno);

private:
    hostdb::Session& session_;
};

}  // namespace integracao
