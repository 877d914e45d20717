#pragma once
// A point-of-sale coupon as a CF-e SAT: its text built from the coupon, sent
// to the SAT through the manager that answers on the register's own address,
// queried, cancelled and printed there, and the outcome written back into
// KARVO_PDV.CUPOM. No widgets: the consoles show what it raises.
//
// One TSAT lives at a time (its companion F_SAT is one); the consoles make
// one per coupon and operation and let it go right after.

#include "edoc/shared/gerenciador_edoc.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <stdexcept>

namespace hostdb {
class Session;
class Statement;
}  // namespace hostdb

namespace edoc::manager {
class ClienteManager;
}

namespace edoc::pdv {
class FitaCupom;
}

// Raised by ConsultarCFeSAT when the SAT does not know the coupon.
class TRegistroNaoEncontrado : public std::runtime_error {
public:
    explicit TRegistroNaoEncontrado(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// The companion of TSAT: the connections its statements run on and the
// manager's client. Never shown; its utilities need no instance.
class TF_SAT {
public:
    TF_SAT(hostdb::Session& compartilhada, hostdb::Session& pdv, const QString& dbPath);
    ~TF_SAT();
    TF_SAT(const TF_SAT&) = delete;
    TF_SAT& operator=(const TF_SAT&) = delete;

    // The tag lines of the statement's current row: "NAME=value" per column up
    // to the column FIM (any case), a null column writing no line and a value
    // put on one line, without accents, trimmed.
    static void GerarTags(QStringList& arquivo, const hostdb::Statement& Q_Tags);
    // The 42 accented letters and ordinal signs replaced by plain ones.
    static QString ReplaceCaracteres(const QString& value);

    hostdb::Session& compartilhada;  // "Data_Base"
    hostdb::Session& pdv;            // Global_Library's point-of-sale connection
    const QString dbPath;            // whose settings hold the key and the time-out
    std::unique_ptr<edoc::manager::ClienteManager> IdHTTP1;
};

// The one companion while a TSAT lives; null otherwise.
extern TF_SAT* F_SAT;

class TSAT {
public:
    // The coupon's parameters read and checked (its register's SAT address,
    // the delimiter, the software house, version, model and signature, and
    // the identified buyer's address); throws std::runtime_error with the
    // first missing one's message. `tipoConexao` chooses where they are read:
    // tcDBE on `pdv`, tcBDE on `compartilhada`.
    TSAT(double id_cupom, TTipoConexao tipoConexao, hostdb::Session& compartilhada, hostdb::Session& pdv,
         const QString& dbPath);
    // A register without a coupon: its SAT address, printer, series and print mode.
    TSAT(double sequencialPDV, hostdb::Session& pdv, const QString& dbPath);
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    // Builds the text into rCFe.NFCe, posts it (storing it in TXT2 whatever
    // the reply), and on status "06000" queries and prints the CF-e; returns
    // the query's result. `q_Parametros` offers FORMA_IMPRESSAO and
    // NFCE_IMPRESSORA of the register; `vExisteCST900` and `mmFita` are not
    // used. Every failure is raised as "Ocorreu um erro ao enviar o CF-e ao
    // SAT. Segue abaixo o erro retornado." CR and its cause.
    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe& rCFe, const QVariantMap& q_Parametros,
                                 edoc::pdv::FitaCupom* mmFita);
    // Queries the coupon at the SAT and writes its situation, key, number,
    // series and authorisation date. `resultado` is the caller's record: a
    // status other than "06000" and "07000" leaves its situation, code and
    // description. Throws TRegistroNaoEncontrado when the SAT does not know it.
    TRetornoManager ConsultarCFeSAT(TRetornoManager resultado = {});
    // Cancels the CF-e of that key (`justificativa` is not sent). Sets only
    // situacao ("C", or empty when the SAT refuses) and descricaoRetorno of
    // the caller's record. Writes no coupon row.
    TRetornoManager CancelarCFESAT(const QString& Chave_Acesso, const QString& justificativa,
                                   TRetornoManager resultado = {});
    // Puts a new text into rCFe.NFCe (the caller's record owns it).
    void GerarTX2Sat(int vExisteCST900, TNFCe& rCFe, const QVariantMap& q_Parametros, edoc::pdv::FitaCupom* mmFita);
    // Prints the CF-e: print mode "E" on the manager's printer, else its PDF
    // downloaded and handed to lp. Returns the manager's reply to the request.
    QString ImprimirCFE(const QString& chaveAcesso);

    const QString& descricao() const { return FDescricao; }
    const QString& chave() const { return FChave; }
    const QString& numeroCupom() const { return FNumeroCupom; }
    const QString& protocolo() const { return FProtocolo; }
    const QString& delimitador() const { return FDelimitador; }
    const QString& Stat() const { return FStat; }
    const QString& NomeImpressora() const { return FNomeImpressora; }
    const QString& Serie() const { return FSerie; }

private:
    void criaCompanheiro(hostdb::Session& compartilhada, hostdb::Session& pdv, const QString& dbPath);
    void liberaCompanheiro();
    void carregaCupom(double id_cupom, TTipoConexao tipoConexao);
    edoc::manager::ClienteManager& cliente();
    void VerificarExcecao(const QString& retorno) const;
    QStringList camposRetorno(const QString& retorno) const;
    void LerRetornoEnvio(const QString& retorno);
    void LerRetornoCancelamento(const QString& retorno);
    void LerRetornoConsulta(const QString& retorno);
    void AtualizarCupom(const QString& situacao);
    void AtualizarTX2(const QString& texto);

    QString FPortaSat;
    QString FIpSat;
    QString FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom;
    QString FDelimitador;
    QString FDescricao;
    QString FChave;
    QString FNumeroCupom;
    QString FProtocolo;
    QString FStat;
    QString FNumeroCupomConsulta;
    QString FNomeImpressora;
    QString FFormaImpressao;
    QString FDataEmissao;
    QString FHoraEmissao;

    double idCupom_ = 0;
    double codigoEmpresa_ = 0;  // whose manager login signs the requests
    bool companheiroProprio_ = false;
};
