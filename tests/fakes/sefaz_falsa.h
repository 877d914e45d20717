// A fake tax authority on the loopback HTTPS server: a route per service
// (/ws/<service>), a script per service (accepted, rejected, malformed, empty,
// HTTP 500 with a SOAP fault, slower than the caller's time-out) and a closed
// port. It asks every client for a certificate and refuses a request without
// one (403); a signed request whose signature does not verify gets cStat 297.
// Its server certificate comes from a test authority it makes with OpenSSL.
#pragma once

#include "tests/fakes/http_server.h"

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace fakes {

class SefazFalsa {
public:
    enum class Roteiro { Aceito, Rejeitado, Malformado, Vazio, Falha500, Lento };

    // `pasta` receives the test authority's certificate (ca.pem).
    explicit SefazFalsa(const QString& pasta);
    ~SefazFalsa();

    QString url(const QString& servico) const;
    QString arquivoAutoridade() const { return ca_; }
    // An INI of the components pointing every given service of `uf` (in
    // homologation, normal and contingency alike) to this fake; the event
    // service also as the national environment's ("?an=1").
    void escreveIni(const QString& arquivo, const QString& uf, const QStringList& servicos, int timeOutMs = 0) const;

    void roteiro(const QString& servico, Roteiro r, int atrasoMs = 0);

    // NF-e lots: NFeAutorizacao4 receives a lot (103 and its receipt number)
    // and NFeRetAutorizacao4 answers it: 104 with one protocol a note, in
    // reverse order of the lot (100 unless `cStatNota` says otherwise), or
    // 105 while `emProcessamento`.
    void cStatNota(const QString& chave, int cStat) { cStatNotas_[chave] = cStat; }
    void emProcessamento(bool sim) { emProcessamento_ = sim; }
    // NFeConsultaProtocolo4 answers a key by `cStatNota` (100 and 110/301
    // with their protocol), else 100 for a key of a lot received, else 217.
    // NFeRecepcaoEvento4 answers a cancellation event by `cStatEvento` (135
    // by default: the key is cancelled from then on and its consult answers
    // 101 with the event group 110111); any other status leaves the note as
    // it was. With `consultaSemStatus` the consult of a cancelled key answers
    // a status that is not a number beside that group.
    void cStatEvento(int cStat) { cStatEvento_ = cStat; }
    void consultaSemStatus(bool sim) { consultaSemStatus_ = sim; }
    const QStringList& canceladas() const { return canceladas_; }
    // An EPEC lot (events 110140, sent to the national environment: the
    // INI's state "AN") answers each event `cStatEPEC` (136 by default: the
    // key is registered, with its protocol; any other status a refusal; a
    // key's second EPEC is refused 573 as a duplicate). A
    // lot's note issued in EPEC (tpEmis 4) whose key has no EPEC registered
    // is refused 468.
    void cStatEPEC(int cStat) { cStatEPEC_ = cStat; }
    const QStringList& epecs() const { return epecs_; }
    // NFeInutilizacao4 answers `cStatInutilizacao` (102 by default, 241,
    // or a rejection) with its protocol.
    void cStatInutilizacao(int cStat) { cStatInutilizacao_ = cStat; }
    // CTeRecepcaoEventoV4 answers `cStatEventoCTe` (135 by default).
    void cStatEventoCTe(int cStat) { cStatEventoCTe_ = cStat; }
    // The keys of every lot received, in the order of their notes.
    const QList<QStringList>& lotes() const { return lotes_; }

    // CT-e: CTeRecepcaoSincV4 unpacks the CT-e (GZip in Base64), checks its
    // signature (297) and answers by its key: 100 with protCTe and its
    // protocol, another code as a rejection (protCTe without protocol),
    // 999 as registered in FS-DA (no protCTe). `cteSemChave` leaves chCTe out.
    void cStatCTe(const QString& chave, int cStat) { cStatCTes_[chave] = cStat; }
    void cteSemChave(bool sim) { cteSemChave_ = sim; }
    // One CT-e's send answered by a script of its own (the others as usual).
    void roteiroCTe(const QString& chave, Roteiro r, int atrasoMs = 0);
    // CTeConsultaV4 answers a key by `consultaCTe` (100 with protCTe, 101
    // with its cancellation event, 217 not found), else 100 for a key sent,
    // else 217.
    void consultaCTe(const QString& chave, int cStat) { consultasCTe_[chave] = cStat; }
    // The keys of the CT-e received, in order.
    const QStringList& ctesRecebidos() const { return ctes_; }
    // MDF-e: MDFeRecepcaoSinc unpacks the MDF-e, checks its signature (297)
    // and answers by its key with protMDFe (the answer's status is the
    // protocol's): 100 with its protocol, another code a rejection (no
    // protocol); 999 answers a batch registered
    // in contingency (no protMDFe). `mdfeSemChave` leaves chMDFe out.
    // MDFeConsulta answers `consultaMDFe`, else 101 for a key cancelled here,
    // 132 for one closed here, 100 for one authorised, else 217.
    // MDFeRecepcaoEvento answers `cStatEventoMDFe` (135 by default: the key is
    // cancelled or closed from then on).
    void cStatMDFe(const QString& chave, int cStat) { cStatMDFes_[chave] = cStat; }
    void mdfeSemChave(bool sim) { mdfeSemChave_ = sim; }
    void consultaMDFe(const QString& chave, int cStat) { consultasMDFe_[chave] = cStat; }
    void cStatEventoMDFe(int cStat) { cStatEventoMDFe_ = cStat; }
    // The keys of the MDF-e received, in order.
    const QStringList& mdfesRecebidos() const { return mdfes_; }
    // Like the authority, every document, event and query is first checked
    // against its schema (the folder `esquemas`, the shared schemas by
    // default; empty checks nothing): one that fails is answered 225 with the
    // first schema message. Each note of a lot is then checked as the
    // authority does: 207 issuer CNPJ, 208 recipient CNPJ and 237 recipient
    // CPF with wrong check digits, 502 a key that is not the concatenation of
    // the note's fields and its check digit, 531, 532 and 564 totals of ICMS
    // base, ICMS and products that differ from the sum of the items.
    void esquemas(const QString& pasta) { esquemas_ = pasta; }
    static QString pastaEsquemasPadrao();
    // The fake's own answers that fail their schema ("service: message").
    const QStringList& respostasForaDoEsquema() const { return respostasInvalidas_; }
    // The document or event of every request that carries one, out of its
    // envelope (a CT-e or MDF-e unpacked): service and message, in order.
    QList<std::pair<QString, QByteArray>> documentosRecebidos() const;
    // Stops listening: the port refuses connections from now on.
    void fecha();

    HttpServer& servidor() { return *server_; }
    const QList<RecordedRequest>& requests() const { return server_->requests(); }

private:
    QByteArray loteRecebido(const QStringList& chaves, const QStringList& emissoes);
    QByteArray reciboDoLote(const QString& recibo);
    QByteArray consultaDaNota(const QString& chave);
    QByteArray cteRecebido(const QByteArray& corpo);
    QByteArray consultaDoCTe(const QString& chave);
    QByteArray eventoRecebido(const QString& chave);
    QByteArray epecRecebido(const QByteArray& corpo);
    QByteArray inutilizacao();
    QByteArray eventoCTe(const QString& chave);
    QByteArray mdfeRecebido(const QByteArray& corpo);
    QByteArray consultaDoMDFe(const QString& chave);
    QByteArray eventoMDFe(const QString& chave, const QString& tipo);

    std::optional<Answer> foraDoEsquema(const QString& servico, const QByteArray& corpo);
    void confereResposta(const QString& servico, const Answer& a);

    QString ca_;
    QString base_;
    QString esquemas_ = pastaEsquemasPadrao();
    QStringList respostasInvalidas_;
    QMap<QString, int> regrasNotas_;  // key -> rejection of the note's rules
    std::unique_ptr<HttpServer> server_;
    QMap<QString, Roteiro> roteiros_;
    QMap<QString, int> atrasos_;
    QMap<QString, int> cStatNotas_;
    bool emProcessamento_ = false;
    int cStatEvento_ = 135, cStatInutilizacao_ = 102, cStatEventoCTe_ = 135;
    bool consultaSemStatus_ = false;
    QStringList canceladas_;
    int cStatEPEC_ = 136;
    QStringList epecs_;
    QList<QStringList> lotes_;
    QMap<QString, QStringList> recibos_;  // receipt -> keys
    QMap<QString, QString> emissoes_;  // key -> its issue date (dhEmi)
    QMap<QString, int> cStatCTes_, consultasCTe_;
    QMap<QString, Roteiro> roteirosCTe_;
    QMap<QString, int> atrasosCTe_;
    bool cteSemChave_ = false;
    QStringList ctes_;
    int protocolos_ = 0;
    QMap<QString, int> cStatMDFes_, consultasMDFe_;
    bool mdfeSemChave_ = false;
    int cStatEventoMDFe_ = 135;
    QStringList mdfes_, autorizadosMDFe_, canceladosMDFe_, encerradosMDFe_;
};

}  // namespace fakes
