// "Consulta Cadastro": asks the state taxpayer registry, through the document
// manager, whether a CNPJ is registered and enabled in a state.
#pragma once

#include <QString>

namespace hostdb {
class Session;
}

namespace edoc {

// Settings entry (true/false, false unless set): the document manager's
// password may go over plain HTTP to a host that is not a loopback one.
inline constexpr const char* kPlainCredentialsSetting = "edoc/plain_credentials";

// The parsed registry reply.
struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;  // cStat
    QString MotivoRetorno;  // xMotivo, or the failure text
    QString SituacaoCadastro;  // cSit; "1" enabled
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

bool FindString(const QString& sSubString, const QString& sString);
// Text between the first "<tag>" and the first "</tag>"; empty unless both occur.
QString GetValueTag(const QString& sTag, const QString& sXML);

class TF_SEFAZ {
public:
    explicit TF_SEFAZ(hostdb::Session& session);

    // 0 enabled, 1 registered but not enabled, -1 no usable answer.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;

    TXMLCadastro XMLCadastro;

    // What the result panel and the progress label show.
    QString progress() const { return progress_; }
    QString nameLabel() const { return nameLabel_; }
    QString addressLabel() const { return addressLabel_; }
    QString cepLabel() const { return cepLabel_; }

private:
    TXMLCadastro ConsultaCadastro(const QString& cnpj, const QString& uf, bool& requestFailed);
    QString clientIE(const QString& cnpj);
    void fillLabels();

    hostdb::Session& session_;
    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    QString progress_;
    QString nameLabel_;
    QString addressLabel_;
    QString cepLabel_;
};

}  // namespace edoc
