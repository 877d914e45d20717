// The document manager as tests see it: routes under "/ManagerAPIWeb/"
// answering from a per-test script or from the request, refusing requests
// without its cookie.
#pragma once

#include "tests/fakes/http_server.h"

#include <QMap>
#include <QNetworkCookie>
#include <QUrlQuery>

#include <functional>

namespace fakes {

class DocumentManager {
public:
    DocumentManager();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    // `subpath` is below "/ManagerAPIWeb/", e.g. "nfe/conscad"; wildcards as in HttpServer.
    void answer(const QByteArray& method, const QString& subpath, const Answer& answer);
    // A route whose answer is made from the request; later ones win, and win over `answer`.
    void answer(const QByteArray& method, const QString& subpath, std::function<Answer(const RecordedRequest&)> make);
    // From now on a request under "/ManagerAPIWeb/" without this cookie gets 401.
    void expectCookie(const QNetworkCookie& cookie) { cookie_ = cookie; }

    // How a route fails whatever its script says, by its subpath without the
    // query ("cte/status"): a manager's error reply, a 500, a stall of
    // `demoraMs`, or bytes that mean nothing.
    enum class FalhaRota { Excecao, Recusa, Demora, Lixo };
    QMap<QString, FalhaRota> falhasRota;
    // "SUBPATH=excecao|recusa|demora|lixo" into `falhasRota`; false, and nothing set, for any other text.
    bool defineFalha(const QString& opcao);

    const QList<RecordedRequest>& requests() const { return server_.requests(); }

    static QString prefix() { return QStringLiteral("/ManagerAPIWeb/"); }

    // The replies a working manager gives, delimited by "|".
    // "nfe/status": environment, mode and the two services' texts, lines ended by CR LF.
    static QByteArray status(const QString& ambiente, const QString& modo,
                             const QString& sefaz = QStringLiteral("107 - Servico em Operacao"),
                             const QString& scan = QStringLiteral("Desativado"));
    // "nfe/modo?getconfig": name=value lines.
    static QByteArray modo(const QString& modoOperacao);
    // An error reply: "EXCEPTION|<name>|<text>".
    static QByteArray excecao(const QString& nome, const QString& texto);
    // Answers "nfe/status", "nfe/modo" and "nfe/modo?GETVENCIMENTOCERTIFICADO" as a manager in homologation, normal mode.
    void emOperacao(int diasCertificado = 200);

    // The point of sale's coupons, one state per access key.
    struct Cupom {
        QString situacao = QStringLiteral("RECEBIDA");  // the manager's word
        QString cstat = QStringLiteral("103");
        QString xmotivo = QStringLiteral("Lote recebido com sucesso");
        QString protocolo, dtAutorizacao, nnf, serie;
        QByteArray xml;  // the authorised XML, as the manager keeps it
        // What a resolve does: the situation word it leaves, or, when
        // `resolveExcecao` is set, that exception and nothing changed.
        QString resolveSituacao = QStringLiteral("AUTORIZADA");
        QString resolveExcecao;
        QString descartaExcecao;
        int descartes = 0;
        QString dtCancelamento, protocoloCancelamento;  // a cancelled coupon's
    };
    // Routes for "nfce/…" and "nfe/…": status, modo (GetConfig and changes),
    // consulta, resolve, descarta and email, and "cte/modo?getconfig"; a key
    // never defined is a coupon the manager received. Replaces nfe/status and
    // the modo routes of emOperacao.
    void pontoDeVenda(const QString& ambiente = QString::fromUtf8("Homologação"));
    void defineCupom(const QString& chave, const Cupom& cupom) { cupons_[chave] = cupom; }
    Cupom& cupom(const QString& chave) { return cupons_[chave]; }
    // Every resolve of a key without a coupon of its own raises this exception.
    QString resolveExcecaoPadrao;
    // The modes the last changes asked for ("nfce", "nfe"), and the modes the status answers.
    QString modoPedido[2];
    QString modoStatus[2] = {QStringLiteral("Normal"), QStringLiteral("Normal")};
    // A mode change answers this exception when set.
    QString modoExcecao;
    // "cte/modo?getconfig": the CT-e's ModoOperacao and environment digit.
    QString modoCTe = QStringLiteral("NORMAL");
    QString ambienteCTe = QStringLiteral("2");
    // Status replies as the coupon readers cut them (NFC-e, NF-e layout).
    static QByteArray statusNFCe(const QString& ambiente, const QString& modo, const QString& scan, const QString& sefaz);
    static QByteArray statusNFePDV(const QString& ambiente, const QString& modo, const QString& scan, const QString& sefaz);
    // A consult line of the coupon fields, delimited by "|".
    static QByteArray linhaConsulta(const QString& chave, const Cupom& c);

    // The NF-e road: "nfe/envia" keeps each batch by its NumLote (the keys of
    // its ID_A03 lines and its TX2), "nfe/consulta" answers a batch with one
    // line per note and a key with its line, "nfe/resolve", "nfe/descarta",
    // "nfe/xml" and "nfe/modo" (GetConfig with NumeroAutomatico, changes).
    // A key's outcome comes from its script; a key never scripted is
    // authorised. A note whose TX2 does not convert, or whose NFe fails the
    // shared schemas, is refused as the authority refuses it, whatever its
    // script: REJEITADA, 225 and the first message.
    struct NotaNFe {
        QString situacao = QStringLiteral("AUTORIZADA");  // the manager's word
        QString cstat = QStringLiteral("100");
        QString xmotivo = QStringLiteral("Autorizado o uso da NF-e");
        QString protocolo;  // empty: made from the key
        QString dtAutorizacao;  // empty: now, "dd/MM/yyyy hh:mm:ss"
        bool xmlNaLinha = true;  // the consult line carries the authorised XML
        bool semLinha = false;  // the batch consult leaves the note out
        QString resolveSituacao = QStringLiteral("AUTORIZADA");  // what a resolve leaves
        QString resolveExcecao;  // a resolve answers this exception and changes nothing
        // Filled by the fake.
        int envios = 0, descartes = 0, resolves = 0;
        QString tx2;  // the note's text of the last batch
        // What the manager made of that text: the NFe converted and signed,
        // or, when it does not convert or fails its schema, the reason of
        // the refusal (225, as the authority answers it; the note is
        // REJEITADA and nothing is kept).
        QString nfe, recusa;
        QString protocoloCancelamento, dtCancelamento;  // a cancelled note's
    };
    // `delimitador`: the one its replies use.
    void nfe(const QString& delimitador = QStringLiteral("|"));
    NotaNFe& notaNFe(const QString& chave);
    // What a key never scripted gets.
    NotaNFe padraoNFe;
    const QMap<QString, NotaNFe>& notasNFe() const { return notasNFe_; }
    // The batches received: NumLote → the keys, in order; and their whole texts.
    QMap<QString, QStringList> lotes;
    QMap<QString, QString> textosLote;
    // What "nfe/envia" does instead of keeping the batch: an error reply, a
    // stall longer than any client waits, bytes that mean nothing, or an
    // empty reply.
    enum class FalhaEnvio { Nenhuma, Excecao, Demora, Lixo, Vazia };
    FalhaEnvio falhaEnvio = FalhaEnvio::Nenhuma;
    int demoraMs = 3000;
    QString numeroAutomatico = QStringLiteral("0");
    QString modoNFe = QStringLiteral("NORMAL");  // the last mode asked, as sent
    QString modoNFeExcecao;
    QString linhaNFe(const QString& chave, bool comXml);
    // The authorised note as the manager keeps it: its signed NFe with its
    // protocol. A note never sent a TX2 keeps the bare sketch of its key.
    QString nfeProcNFe(const QString& chave);

    // The CT-e road: "cte/envia" keeps each request's text and, for the
    // older layouts, its batch by "idLote"; "cte/consulta" answers a batch
    // with one line per CT-e and a key with its line; "cte/resolve",
    // "cte/descarta", "cte/xml", "cte/status" and "cte/modo" (getconfig as
    // the CT-e mode reader wants it, GetConfig=1 with NumeroAutomatico, the
    // certificate's expiry and changes). A key never scripted is authorised.
    struct DocumentoCTe {
        QString situacao = QStringLiteral("AUTORIZADA");  // the manager's word
        QString cstat = QStringLiteral("100");
        QString xmotivo = QStringLiteral("Autorizado o uso do CT-e");
        QString protocolo;  // empty: made from the key
        QString dtAutorizacao = QStringLiteral("28/12/2026 10:15:00");
        bool xmlNaLinha = true;
        QString resolveSituacao = QStringLiteral("AUTORIZADA");
        QString resolveExcecao;  // a resolve answers this exception and changes nothing
        QString descartaExcecao;  // a discard answers this exception ("não foi encontrado" ...)
        int envios = 0, descartes = 0, resolves = 0;
        QString tx2;  // the CT-e's text of the last send
        QString protocoloCancelamento, dtCancelamento;  // a cancelled CT-e's
    };
    void cte();
    DocumentoCTe& documentoCTe(const QString& chave);
    DocumentoCTe padraoCTe;
    // Every "cte/envia" text in order, and the batches by idLote.
    QStringList enviosCTe;
    QMap<QString, QStringList> lotesCTe;
    FalhaEnvio falhaEnvioCTe = FalhaEnvio::Nenhuma;
    // The n-th send (from 1) fails as `falhaEnvioCTe`; 0: every send.
    int falhaNoEnvioCTe = 0;
    QString modoOperacaoCTe = QStringLiteral("NORMAL");  // getconfig's ModoOperacao
    QString numeroAutomaticoCTe = QStringLiteral("0");
    QString modoCTePedido;  // the last change asked
    QString modoCTeExcecao;
    // The status reply; empty: homologation, MODOATUAL "Normal".
    QByteArray statusCTe;
    QString linhaCTe(const QString& chave, bool comXml);

    // The print paths "nfe/imprime", "cte/imprime" and "nfse/imprime": with
    // "url=1" the address of a PDF it serves under "pdf/" (a one-page PDF
    // naming the key or RPS number), otherwise "OK" (sent to its printer).
    // `falhaImpressao` answers an exception, stalls, refuses (500), answers
    // bytes that are no address, an address on another origin, or serves a
    // page that is no PDF.
    enum class FalhaImpressao { Nenhuma, Excecao, Demora, Recusa, Lixo, OutraOrigem, NaoPdf };
    void impressoes();
    FalhaImpressao falhaImpressao = FalhaImpressao::Nenhuma;
    // The requests of the print paths, and the PDFs downloaded.
    QStringList pedidosImpressao;
    int pdfsBaixados = 0;
    static QByteArray pdfMinimo(const QString& texto);

    // Cancellation, XML export and e-mail (document_manager_cancelamento.cpp):
    // "nfe/cancela" and "cte/cancela" cancel the key ("CANCELADA", a protocol
    // and the time); the consults asking "xmlcancdestinatario" or
    // "xmlctecancelamento" answer the cancellation XML; "nfe/xml" and "cte/xml"
    // serve authorised and cancelled documents; "nfe/email" and "cte/email"
    // keep each request; "nfse/exportaxml" answers the address of a file it
    // serves under "arquivos/". Call after nfe() and cte().
    enum class FalhaCancelamento { Nenhuma, Excecao, Demora, Lixo, NaoCancela };
    void cancelamentos();
    FalhaCancelamento falhaCancelamento = FalhaCancelamento::Nenhuma;
    bool semXmlCancelamento = false;  // the cancellation consults answer nothing
    QString cstatCancelamentoCTe = QStringLiteral("135");
    QList<QUrlQuery> pedidosCancelamento;  // the forms, in order
    QList<QMap<QString, QString>> emails;  // each e-mail request's fields
    QString emailExcecao;  // every e-mail answers this exception
    QString enderecoExportacaoNFSe;  // set: the exportaxml reply, as it stands
    QList<QMap<QString, QString>> exportacoesNFSe;

    // The coupons' road (document_manager_cupom.cpp): "nfce/envia", and
    // "nfe/envia" of a text whose ID_A03 is "NFE" + a key, keep the text and
    // give the key `desfechoCupom`; the consults of a coupon's key answer its
    // line ("" with `consultaVaziaCupom`); "nfce/imprime" and "nfe/imprime"
    // answer with url=1 the address of a PDF served under "cupom-pdf/",
    // otherwise "OK" (printed by the manager), failing as `falhaImpressao`;
    // "printmanager" and the coupons' e-mails keep each request. Requests
    // that are no coupon's go to the routes there were before. Call last.
    struct DesfechoCupom {
        QString situacao = QStringLiteral("AUTORIZADA");
        QString cstat = QStringLiteral("100");
        QString xmotivo = QStringLiteral("Autorizado o uso da NFC-e");
        QString dtAutorizacao;  // empty: now, "dd/MM/yyyy hh:mm:ss"
    };
    void cupons();
    DesfechoCupom desfechoCupom;
    FalhaEnvio falhaEnvioCupom = FalhaEnvio::Nenhuma;
    bool recusaEnvioCupom = false;  // "envia" answers 500
    bool consultaVaziaCupom = false;
    QMap<QString, QString> textosCupom;  // key → the text sent, decoded
    QStringList consultasCupom;  // the consults' query strings, decoded
    QList<QMap<QString, QString>> printManager;  // each form's fields

    // The coupons' cancellation and voiding (document_manager_cupom_cancela.cpp):
    // "nfce/cancela" and "nfe/cancela" of a coupon's key answer "protocol|code|text"
    // and, unless `falhaCancelaCupom` says otherwise, cancel it (its consult
    // answers CANCELADA with the protocol and time); "nfce/inutiliza" and
    // "nfe/inutiliza" answer as `respostaInutilizaCupom` says. Each form is kept
    // decoded, its fields in the order sent. NF-e notes' cancels go to the
    // routes there were before. Call before cupons().
    enum class FalhaCancelaCupom { Nenhuma, Rejeita, ContinuaAutorizado, Excecao, Demora, Lixo, Recusa };
    enum class RespostaInutiliza { Homologada, Rejeicao, Excecao };
    using Formulario = QList<QPair<QString, QString>>;
    void cancelamentosCupom();
    FalhaCancelaCupom falhaCancelaCupom = FalhaCancelaCupom::Nenhuma;
    int atrasoCancelaCupomMs = 0;  // how long every answered cancel takes
    RespostaInutiliza respostaInutilizaCupom = RespostaInutiliza::Homologada;
    QList<Formulario> cancelamentosCupomPedidos, inutilizacoesCupom;
    // Called with each of those forms and its path (karvo-fake-manager prints them).
    std::function<void(const QString&, const Formulario&)> aoReceberFormularioCupom;

    // The MDF-e road (document_manager_mdfe.cpp), a state per key: "mdfe/envia"
    // keeps each batch and answers one line per manifest with its key,
    // "mdfe/consulta" answers the fields the request names, in its order
    // (and the stored XML or cancellation XML), "mdfe/status", "mdfe/modo",
    // "mdfe/resolve", "mdfe/descarta", "mdfe/xml", the events "mdfe/cancela",
    // "mdfe/encerra" and "mdfe/inccond" (their forms decoded) and
    // "mdfe/email" (its one encoded text decoded into fields). A key never
    // scripted is authorised.
    struct ManifestoMDFe {
        QString situacao = QStringLiteral("AUTORIZADA");  // the manager's word
        QString cstat = QStringLiteral("100");
        QString xmotivo = QStringLiteral("Autorizado o uso do MDF-e");
        QString protocolo;  // empty: made from the key
        QString dtAutorizacao = QStringLiteral("28/12/2026 10:15:00");
        QString resolveSituacao = QStringLiteral("AUTORIZADA");
        QString resolveExcecao;
        QString descartaExcecao;
        QString protocoloCancelamento, dtCancelamento, protocoloEncerramento, dtEncerramento;
        int envios = 0, descartes = 0, resolves = 0;
        QString tx2;  // the manifest's text of the last batch
    };
    void mdfe();
    void impressoesMDFe();  // called by mdfe(): its print and preview routes
    ManifestoMDFe& manifestoMDFe(const QString& chave);
    ManifestoMDFe padraoMDFe;
    QStringList enviosMDFe;  // every batch text in order
    FalhaEnvio falhaEnvioMDFe = FalhaEnvio::Nenhuma;
    QString respostaEnvioMDFe;  // set: the send's reply as it stands
    QString numeroAutomaticoMDFe = QStringLiteral("0");
    QString cstatCancelamentoMDFe = QStringLiteral("135");
    QString modoMDFePedido;
    QByteArray statusMDFe;  // empty: homologation, MODOATUAL "Normal"
    QList<QMap<QString, QString>> eventosMDFe;  // each event's fields, "_evento" its path
    QList<QMap<QString, QString>> emailsMDFe;
    int consultasMDFe = 0;

    // The SAT's manager on a register's own address (document_manager_sat.cpp),
    // its replies delimited by `delimitadorSat`: "nfce/envia" (the text,
    // URL-encoded whole) keeps the text by its IdIntegracao and answers
    // protocol|key|status|…; "nfce/consultaoffline" answers the coupon's
    // key|…|status|…|date|time|number|…|…|description, or "Nenhum registro
    // foi encontrado"; "nfce/cancela" (its body URL-encoded whole) answers
    // protocol|status|description; "nfce/imprime" with Url=1 the address of a
    // PDF it serves under "sat-pdf/", otherwise "OK", failing as
    // `falhaImpressao`. An answer set in `resposta…Sat` goes as it stands.
    struct CupomSat {
        QString chave;  // empty: made from the id
        QString stat = QStringLiteral("06000");
        QString numero = QStringLiteral("1");
        QString data = QStringLiteral("2026-12-28");
        QString hora = QStringLiteral("10:15:00");
        QString descricao = QStringLiteral("Emitido com sucesso + conteudo notas.");
    };
    enum class FalhaSat { Nenhuma, Vazia, Excecao, Recusa, Demora, Lixo };
    void sat(const QString& delimitador = QStringLiteral("|"));
    QString delimitadorSat = QStringLiteral("|");
    QMap<QString, CupomSat> cuponsSat;  // by IdIntegracao
    QString statEnvioSat = QStringLiteral("06000");  // a send's status; "06000" makes the coupon known
    QString statConsultaSat;  // set: every consult answers this status
    QString statCancelamentoSat = QStringLiteral("07000");
    QString respostaEnvioSat, respostaConsultaSat, respostaCancelamentoSat;
    FalhaSat falhaEnvioSat = FalhaSat::Nenhuma, falhaConsultaSat = FalhaSat::Nenhuma,
             falhaCancelamentoSat = FalhaSat::Nenhuma;
    QStringList enviosSat;  // the texts sent, decoded
    QStringList cancelamentosSat;  // the bodies, decoded
    QStringList consultasSat;  // the consults' query strings, as sent
    QStringList impressoesSat;  // the print requests' query strings, as sent
    // The NFS-e road (document_manager_nfse.cpp), a state per integration id
    // (the note's id_nota_fiscal) with its handle and RPS: "nfse/envia" keeps
    // each batch (decoded) and answers one line per RPS, its handle first, or
    // the duplicate-RPS line of a note known before; "nfse/resolve",
    // "nfse/descarta" and "nfse/email" keep their fields; "nfse/consulta"
    // answers by handle, integration id or RPS with the fields the request
    // names, "Nenhum registro encontrado" for a note it does not know, and the
    // handle alone for the handle look-up. A note never scripted is authorised.
    struct NotaNFSe {
        QString situacao = QStringLiteral("AUTORIZADA");  // the manager's word once sent
        QString motivo = QStringLiteral("Autorizada");
        QString protocolo;  // empty: made from the handle
        QString dtAutorizacao = QStringLiteral("28/12/2026 10:15:00");
        QString dtCancelamento, nprotcanc;
        QString idintegracao;  // empty: the id the note is kept under
        QString nrps, serie, handle;
        bool conhecida = false;  // the manager has it (a send, or a script)
        bool jaExiste = false;  // a send answers the duplicate-RPS line
        QString descartaExcecao;
        int envios = 0, descartes = 0;
        QString tx2;  // the note's record of the last batch
    };
    void nfse();
    NotaNFSe& notaNFSe(const QString& id);
    NotaNFSe padraoNFSe;
    QStringList enviosNFSe;  // every batch text, decoded
    FalhaEnvio falhaEnvioNFSe = FalhaEnvio::Nenhuma;
    bool recusaNFSe = false;  // every NFS-e request answers 500
    QString respostaEnvioNFSe;  // set: the send's reply as it stands
    QList<QMap<QString, QString>> resolvesNFSe, descartesNFSe, emailsNFSe;
    QStringList consultasNFSe;  // the consults' filters, decoded
    QString emailExcecaoNFSe;
    // Told each batch and each e-mail request, decoded ("envia", "email").
    std::function<void(const QString& rota, const QString& texto)> registroNFSe;

private:
    Answer respostaSat(const QString& resposta, FalhaSat falha);
    std::function<Answer(const RecordedRequest&)> rotaAnterior(const QByteArray& method, const QString& subpath) const;
    Answer respostaMDFe(const RecordedRequest& r);
    Answer respostaNFSe(const RecordedRequest& r);
    QMap<QString, NotaNFSe> notasNFSe_;
    int proximoHandleNFSe_ = 5001;
    QMap<QString, ManifestoMDFe> manifestosMDFe_;
    Answer respostaNFe(const RecordedRequest& r);
    void recebeTX2NFe(NotaNFe& n);
    Answer respostaCTe(const RecordedRequest& r);
    QMap<QString, DocumentoCTe> documentosCTe_;
    QMap<QString, NotaNFe> notasNFe_;
    QString delimitadorNFe_ = QStringLiteral("|");
    struct Dinamica {
        QByteArray method;
        QString pattern;
        std::function<Answer(const RecordedRequest&)> make;
    };
    Answer respostaPdv(const RecordedRequest& r);
    QMap<QString, Cupom> cupons_;
    QString ambientePdv_;
    HttpServer server_;
    QNetworkCookie cookie_;
    QList<Dinamica> dinamicas_;
};

}  // namespace fakes
