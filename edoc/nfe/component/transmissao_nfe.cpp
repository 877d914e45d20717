/*
 * Sends NF-e notes through the component and carries the authority's answers back to them. A lot
 * is marked as in processing, built as TX2, converted, signed and sent; its receipt is then
 * queried, and each protocol passes through processarRetornoManager, which normalises it, and
 * aplicarRetornoNFe, which stores the outcome. Answers are matched to notes by access key, except
 * in the single send, where the note is already known. An EPEC return left in processing makes
 * aplicarRetornoNFe send the note again through enviarNFeUnica, which applies its own answer with
 * that re-send switched off. Failures reach the caller as ErroTransmissao or a class derived from
 * it.
 */
#include "edoc/nfe/component/transmissao_nfe.h"

#include "edoc/shared/retornos_sefaz.h"

#include <data/fields.h>

#include <QDir>
#include <QFile>

#include <exception>

namespace edoc::nfe {

namespace {

const QString kVersaoLayout = QStringLiteral("pl_009");

// Case-sensitive, and the order of the parts does not matter.
bool contemTodos(const QString& texto, std::initializer_list<const char*> partes) {
    for (const char* p : partes)
        if (!texto.contains(QLatin1String(p))) return false;
    return true;
}

// Whether the return of a contingency mode is its registration.
bool registroContingencia(const QString& modo, const QString& motivo) {
    // The texts are compared in capitals, so the caller must pass the reason in upper case. Under
    // "DPEC", a reason with "DPEC" and "124" but without "RECEBIDO" is not a registration; a mode
    // not named here never is.
    if (modo == QLatin1String("FS-DA")) return contemTodos(motivo, {"REGISTRADA", "999"});
    if (modo == QLatin1String("CONTINGENCIA")) return motivo.contains(QLatin1String("REGISTRADA"));
    if (modo == QLatin1String("DPEC")) return contemTodos(motivo, {"DPEC", "124", "RECEBIDO"});
    if (modo == QLatin1String("EPEC"))
        return contemTodos(motivo, {"EPEC", "124"}) &&
               (motivo.contains(QLatin1String("RECEBIDO")) || motivo.contains(QLatin1String("ENVIAD")));
    return false;
}

}  // namespace

// Fills `r` directly, field by field, so that whatever was set before an exception remains
// available to the caller. The status is parsed last for that reason: a bad status still leaves
// the key parts, protocol and dates in place.
void montarRetornoDocumento(const TRetornoManager& sefaz, double id,
                            const std::function<QString(const QString&)>& descricaoSituacao, TRetornoManager& r) {
    try {
        const QString chave = sefaz.chaveAcesso;
        r.id_documento = id;
        r.chaveAcesso = chave;
        r.digitoChaveAcesso = chave.right(1);
        // The key is cut by fixed positions counted from 0: model at 20-21, series at 22-24,
        // number at 25-33, emission form at 34, check digit last. Leading zeros stay, so note 1234
        // reads "000001234". An empty or short key raises nothing and leaves the parts beyond its
        // end empty.
        r.numero_documento = chave.mid(25, 9);
        r.serie_documento = chave.mid(22, 3);
        r.formaEmissao = chave.mid(34, 1);
        r.modeloDocumento = chave.mid(20, 2);
        // Two signs mark an EPEC, the word in the description or emission form 4 in the key, and
        // both need model 55. The word must stand in capitals between spaces, so a description
        // that begins with "EPEC" does not count by itself.
        r.EPEC = r.modeloDocumento == QLatin1String("55") &&
                 (sefaz.descricaoSituacao.contains(QLatin1String(" EPEC ")) || r.formaEmissao == QLatin1String("4"));
        r.codigoRetorno = sefaz.situacao;
        r.descricaoRetorno = sefaz.descricaoSituacao;
        r.dataAutorizacao = sefaz.dataAutorizacao;
        r.dataCancelamento = sefaz.dataCancelamento;
        r.dataEncerramento = sefaz.dataEncerramento;
        r.protocolo = sefaz.protocolo;
        r.protocoloCancelamento = sefaz.protocoloCancelamento;
        r.protocoloEncerramento = sefaz.protocoloEncerramento;
        r.xmlDestinatario = sefaz.XML.join(QLatin1Char('\n'));
        bool numerico = false;
        // Blanks around the number are accepted, but an empty or textual status raises: without a
        // number no situation can be derived.
        const int cStat = sefaz.situacao.trimmed().toInt(&numerico);
        if (!numerico)
            throw std::runtime_error(
                QStringLiteral("Status de retorno \"%1\" não é numérico.").arg(sefaz.situacao).toStdString());
        r.situacao = situacaoPorCStat(cStat);
        // A status with no situation letter skips the lookup and leaves `situacao` empty, which
        // aplicarRetornoNFe answers by changing nothing.
        if (!r.situacao.isEmpty()) r.descricaoSituacao = descricaoSituacao(r.situacao);
    } catch (const std::exception& e) {
        throw ErroTransmissao(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                              QString::fromUtf8(e.what()));
    }
}

// The component is held by reference and must outlive this object. Most console callbacks are
// tested before use, but montarTX2 is called without a test, so it must be set before a send.
TransmissaoNFe::TransmissaoNFe(hostdb::Session& s, ComponenteNFe& componente, ConsoleNFe console)
    : componente_(componente), console_(std::move(console)), notas_(s) {}

void TransmissaoNFe::log(const QString& texto, CorLog cor) const {
    if (console_.log) console_.log(texto, cor);
}

// Types other than 0 and 1 count for neither side. Types 1, 1, 0 are mixed; types 1, 1 are not.
bool TransmissaoNFe::selecaoMista(const std::vector<NotaSelecionada>& selecao) {
    int saidas = 0, entradas = 0;
    for (const NotaSelecionada& n : selecao) {
        if (n.tipo_documento == 1) ++saidas;
        if (n.tipo_documento == 0) ++entradas;
    }
    return saidas >= 1 && entradas >= 1;
}

// An empty key, a missing file and an unreadable one all give an empty text. Callers test for that
// before storing, so an absent file does not overwrite the XML already on the note.
QString TransmissaoNFe::xmlDoDestinatario(const QString& chave) const {
    if (chave.isEmpty()) return {};
    QFile f(QDir(componente_.DiretorioXmlDestinatario()).filePath(chave + QStringLiteral("-nfe.xml")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The order matters: the signature is made over the converted XML, so nothing may change the text
// between signing and sending.
QString TransmissaoNFe::envia(const QString& tx2) {
    const QString xml = componente_.ConverterLoteParaXml(tx2, kVersaoLayout);
    const QString assinado = componente_.AssinarNota(xml);
    return componente_.EnviarNF(QStringLiteral("1"), assinado);
}

// `selecao` is taken by value because keys and numbers are refreshed during the send, and the
// answers are matched against those refreshed keys. The result is that of the last protocol
// applied from this lot, or an empty return when none was.
TRetornoManager TransmissaoNFe::enviarLoteNFe(std::vector<NotaSelecionada> selecao, bool abaOrdemCompra) {
    // Stands outside the try and before the first write, so a refused selection leaves the notes
    // untouched and the exception keeps its own class.
    if (abaOrdemCompra && selecaoMista(selecao))
        throw ErroSelecao(
            QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"));
    TRetornoManager ultimo;
    try {
        log(QStringLiteral("Montando lote de envio NFe..."));
        QStringList lote;
        int quantidade = 0;
        for (std::size_t i = 0; i < selecao.size(); ++i) {
            const double id = selecao[i].id_nota_fiscal;
            // Just notes still in normal emission (1) take the console's current mode; a note
            // already stamped with another form keeps it. The mode must be stored before montarTX2
            // so that the record is built with it.
            if (selecao[i].forma_emissao == 1 && console_.modoAtual && console_.gravarModo) {
                console_.gravarModo(id, console_.modoAtual());
                // The mode is the key's emission digit too.
                if (const QString chave = notas_.chaveAcesso(id); !chave.isEmpty()) selecao[i].chave_acesso = chave;
            }
            notas_.setarNFeProcessamento(id);
            notas_.validarRegraTransportadora(id);
            // Passes the whole selection, not just this note, and runs before the TX2 and the log
            // line so that both come after the refresh.
            if (console_.atualizarSelecao) console_.atualizarSelecao(selecao);
            // Each note's lines are appended to a single list, which is joined with CRLF into one
            // text for the whole lot.
            lote << console_.montarTX2(id);
            log(QStringLiteral("NFe ") + selecao[i].numero_documento + QStringLiteral(" adicionado ao lote."));
            ++quantidade;
        }

        log(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
        const QString resposta = envia(lote.join(QStringLiteral("\r\n")));
        TRetornoManager envio;
        lerRetornoRecibo(resposta, envio);
        if (console_.validaException) console_.validaException(resposta);
        log(QStringLiteral("Processando retorno..."));

        TRetornoRecibo recibo;
        QString falhaRecibo;
        try {
            // The query has its own try because the lot has already been sent by now: a failure
            // here must not escape as a failed send. An empty `recibo` takes the path of the red
            // log line further down instead.
            lerRetornoLote(componente_.ConsultarRecibo(envio.recibo), quantidade, recibo);
        } catch (const std::exception& e) {
            recibo = TRetornoRecibo{};  // a failed receipt query leaves the notes in processing
            falhaRecibo = QString::fromUtf8(e.what());
        }

        // The receipt is stored on every note before the outcome is examined, so it is kept even
        // when the query failed and the lot can still be asked for by its receipt later.
        for (const NotaSelecionada& n : selecao) {
            if (!envio.recibo.isEmpty()) notas_.gravarReciboNFe(n.id_nota_fiscal, envio.recibo);
            const QString xml = xmlDoDestinatario(n.chave_acesso);
            if (!xml.isEmpty()) notas_.gravarXmlNFe(n.id_nota_fiscal, xml);
        }

        // Protocols are applied only under status 104. With another status the reason is logged
        // and no situation changes.
        if (recibo.cStat == QLatin1String("104")) {
            for (const TRetornoManager& protocolo : recibo.protNFe) {
                const NotaSelecionada* nota = nullptr;
                // Notes without a key are left out, otherwise a protocol with an empty key would
                // match them. A protocol whose key belongs to no selected note is skipped.
                for (const NotaSelecionada& n : selecao)
                    if (!n.chave_acesso.isEmpty() && n.chave_acesso == protocolo.chaveAcesso) nota = &n;
                if (!nota) continue;
                const FormaEmissao modo = console_.modoAtual ? console_.modoAtual() : FormaEmissao{};
                TRetornoManager r;
                processarRetornoManager(nota->id_nota_fiscal, protocolo, modo.descricao, r);
                // `true` allows the EPEC re-send, so this call may run a complete single send
                // before the loop moves on. The outcome of that send is logged there, while
                // `ultimo` keeps the return of this lot.
                aplicarRetornoNFe(r, true);
                if (console_.registrarRetorno) console_.registrarRetorno(r, QStringLiteral("NFe"));
                ultimo = r;
            }
        } else if (!recibo.xMotivo.trimmed().isEmpty()) {
            log(recibo.xMotivo);
        } else {
            // No answer to read: said, not a blank line; the notes stay in processing.
            log(QString::fromUtf8("A consulta do recibo %1 não trouxe o resultado do lote%2; as notas ficam em "
                                  "processamento para o Resolve.")
                    .arg(envio.recibo, falhaRecibo.isEmpty() ? QString() : QStringLiteral(": ") + falhaRecibo),
                CorLog::Vermelho);
        }
    } catch (const RecusaComponente&) {
        // Nothing left for the authority: the notes go back to typing, and
        // those stamped with the mode here to normal emission (and key).
        for (const NotaSelecionada& n : selecao) {
            // Runs over the whole selection, including notes the loop above had not reached.
            // `forma_emissao` still holds the value it was selected by unless the refresh changed
            // it, so the same test as in the loop finds the notes that were stamped.
            notas_.setarNFeDigitacao(n.id_nota_fiscal);
            if (n.forma_emissao == 1 && console_.modoAtual && console_.gravarModo)
                console_.gravarModo(n.id_nota_fiscal, FormaEmissao{1, {}});
        }
        // Rethrown as it is, so the console can still tell a component refusal from other
        // failures. This handler must stay ahead of the one for ErroTransmissao, its base class,
        // which would otherwise catch it first.
        throw;
    } catch (const ErroTransmissao&) {
        throw;
    } catch (const std::exception& e) {
        // Other exceptions are turned into ErroTransmissao with their text. The situation is not
        // put back here, so notes already marked stay in processing.
        throw ErroTransmissao(QString::fromUtf8(e.what()));
    }
    return ultimo;
}

// Sends one note by its id in text form. Unlike the lot, it neither stamps the mode nor matches
// keys: each protocol that comes back is applied to this id.
TRetornoManager TransmissaoNFe::enviarNFeUnica(const QString& textoId) {
    const double id = textoId.toDouble();
    log(QStringLiteral("Envio NFe..."));
    notas_.setarNFeProcessamento(id);
    QStringList tx2 = console_.montarTX2(id);
    // This line is added for the single send; the lot's TX2 goes out without it.
    tx2 << QStringLiteral("ignorarmodo=true");
    log(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"));
    const QString resposta = envia(tx2.join(QStringLiteral("\r\n")));
    if (console_.validaException) console_.validaException(resposta);

    TRetornoManager envio;
    TRetornoRecibo recibo;
    try {
        lerRetornoRecibo(resposta, envio);
        log(QStringLiteral("Processando retorno..."));
        // Without status 103 there is no receipt to query. The answer is logged and returned
        // without being applied, so the note stays in processing and `situacao` holds the numeric
        // status instead of a situation letter.
        if (envio.situacao != QLatin1String("103")) {
            envio.id_documento = id;
            envio.codigoRetorno = envio.situacao;
            envio.descricaoRetorno = envio.descricaoSituacao;
            if (console_.registrarRetorno) console_.registrarRetorno(envio, QStringLiteral("NFe"));
            return envio;
        }
        lerRetornoLote(componente_.ConsultarRecibo(envio.recibo), 1, recibo);
    } catch (const ErroTransmissao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroTransmissao(QString::fromUtf8(e.what()));
    }

    TRetornoManager ultimo;
    // Copied on purpose: the recipient's XML is put into the protocol below, and
    // montarRetornoDocumento then hands it on as `xmlDestinatario`.
    for (TRetornoManager protocolo : recibo.protNFe) {
        if (!envio.recibo.isEmpty()) notas_.gravarReciboNFe(id, envio.recibo);
        const QString xml = xmlDoDestinatario(protocolo.chaveAcesso);
        if (!xml.isEmpty()) {
            notas_.gravarXmlNFe(id, xml);
            protocolo.XML = QStringList{xml};
        }
        const FormaEmissao modo = console_.modoAtual ? console_.modoAtual() : FormaEmissao{};
        TRetornoManager r;
        processarRetornoManager(id, protocolo, modo.descricao, r);
        // No second re-send from here: an EPEC registration answered again
        // would send the note over and over.
        aplicarRetornoNFe(r, false);
        if (console_.registrarRetorno) console_.registrarRetorno(r, QStringLiteral("NFe"));
        ultimo = r;
    }
    return ultimo;
}

// Normalises into a local return first and copies it over, then lets a contingency registration
// override the result. `modo` is the description of the emission mode, compared literally.
void TransmissaoNFe::processarRetornoManager(double id, const TRetornoManager& sefaz, const QString& modo,
                                             TRetornoManager& r) {
    try {
        // Decided from the authority's original description, in capitals to suit the patterns,
        // before any text is appended to or replaced in the result.
        const bool registro = registroContingencia(modo, sefaz.descricaoSituacao.toUpper());
        TRetornoManager normal;
        // Called on success and on failure alike, which is how the caller gets a partly filled
        // return when the status cannot be read. A field added to the normalised return reaches
        // the caller only if it is listed here.
        const auto copia = [&] {
            r.protocolo = normal.protocolo;
            r.chaveAcesso = normal.chaveAcesso;
            r.digitoChaveAcesso = normal.digitoChaveAcesso;
            r.codigoRetorno = normal.codigoRetorno;
            r.descricaoRetorno = normal.descricaoRetorno;
            r.situacao = normal.situacao;
            r.descricaoSituacao = normal.descricaoSituacao;
            r.eMailEnviado = normal.eMailEnviado;
            r.destinatariosEmail = normal.destinatariosEmail;
            r.descricaoFormaEmissao = normal.descricaoFormaEmissao;
            r.dataCancelamento = normal.dataCancelamento;
            r.dataAutorizacao = normal.dataAutorizacao;
            r.serie_documento = normal.serie_documento;
            r.numero_documento = normal.numero_documento;
            r.xmlDestinatario = normal.xmlDestinatario;
            // Carried over so that the EPEC note and re-send below can occur.
            r.EPEC = normal.EPEC;
            // Taken from the parameter, so the return points to its note even if the normalisation
            // stopped early.
            r.id_documento = id;
        };
        try {
            montarRetornoDocumento(sefaz, id, [this](const QString& s) { return notas_.descricaoSituacao(s); }, normal);
        } catch (...) {
            copia();
            throw;
        }
        copia();
        // Adds the request to wait and send again to the authority's own text, and only when the
        // note is an EPEC; a 468 on another note keeps its text as received.
        if (r.EPEC && r.codigoRetorno == QLatin1String("468"))
            r.descricaoRetorno += QStringLiteral(
                "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da "
                "NFe Novamente.");
        // A registration is not yet an authorisation, so the note is forced to 'P' whatever letter
        // its status gave. With mode "DPEC" and a reason holding "DPEC", "124" and "RECEBIDO", the
        // result is code 124, 'P' and "NFe emitida em Contingência DPEC". The status must still be
        // numeric, since the normalisation above would have raised before this point.
        if (registro) {
            const bool fsda = modo == QLatin1String("FS-DA") || modo == QLatin1String("CONTINGENCIA");
            r.codigoRetorno = fsda ? QStringLiteral("999") : QStringLiteral("124");
            r.situacao = QStringLiteral("P");
            r.descricaoSituacao = QStringLiteral("Processamento");
            r.descricaoRetorno = modo == QLatin1String("CONTINGENCIA")
                                     ? QStringLiteral("MDFe emitido em Contingência")
                                     : QStringLiteral("NFe emitida em Contingência ") + modo;
            r.descricaoFormaEmissao = modo;
        }
    } catch (const std::exception& e) {
        throw ErroTransmissao(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                              QString::fromUtf8(e.what()));
    }
}

void TransmissaoNFe::enviar_nfeEpec_completo(TDataSet& notas) {
    struct Nota {
        double id;
        QString chave, xml;
    };
    // Id, key and XML are kept here because the dataset has moved to its end by the time the
    // answers arrive.
    std::vector<Nota> lote;
    QString texto;
    // Starts at the current row without going back to the first, so the caller chooses where the
    // lot begins, and the cursor is left at the end.
    for (; !notas.Eof(); notas.Next()) {
        Nota n{notas.FieldByName(QStringLiteral("id_nota_fiscal"))->AsFloat(),
               notas.FieldByName(QStringLiteral("chave_acesso"))->AsString(),
               notas.FieldByName(QStringLiteral("arquivo_nfe"))->AsString()};
        // The list's text (each line ended by a line break) followed by the next XML.
        if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n'))) texto += QStringLiteral("\r\n");
        // The stored XML goes out as it is, without the conversion and signing of the other sends.
        // It must be added to the text before the move below empties the note.
        texto += n.xml;
        lote.push_back(std::move(n));
    }
    try {
        const QString resposta = componente_.EnviarNF(QStringLiteral("1"), texto);
        TRetornoManager envio;
        lerRetornoRecibo(resposta, envio);
        if (console_.validaException) console_.validaException(resposta);
        log(QStringLiteral("Processando retorno..."));
        // Returns before any note is written to, so situations and receipts stay as they were.
        if (envio.situacao != QLatin1String("103")) return;
        TRetornoRecibo recibo;
        lerRetornoLote(componente_.ConsultarRecibo(envio.recibo), int(lote.size()), recibo);
        for (TRetornoManager protocolo : recibo.protNFe) {
            const Nota* nota = nullptr;
            for (const Nota& n : lote)
                if (!n.chave.isEmpty() && n.chave == protocolo.chaveAcesso) nota = &n;
            if (!nota) continue;
            if (!envio.recibo.isEmpty()) notas_.gravarReciboNFe(nota->id, envio.recibo);
            // The XML that was sent is attached to the protocol in place of the file in the
            // recipient directory, which this path does not read.
            protocolo.XML = QStringList{nota->xml};
            const FormaEmissao modo = console_.modoAtual ? console_.modoAtual() : FormaEmissao{};
            TRetornoManager r;
            processarRetornoManager(nota->id, protocolo, modo.descricao, r);
            // Re-sending is allowed here too: a note that comes back as EPEC and still in
            // processing goes out again by itself.
            aplicarRetornoNFe(r, true);
            if (console_.registrarRetorno) console_.registrarRetorno(r, QStringLiteral("NFe"));
        }
    } catch (const ErroTransmissao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroTransmissao(QString::fromUtf8(e.what()));
    }
}

// Turns the situation letter into the write on the note. A letter not handled here, or an empty
// one, changes nothing, so a return with an unmapped status leaves the note in its present
// situation.
void TransmissaoNFe::aplicarRetornoNFe(const TRetornoManager& r, bool reenviar) {
    const double id = r.id_documento;
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        notas_.setarNFeAutorizada(id, s, r.protocolo, r.dataAutorizacao);
    } else if (s == QLatin1String("G")) {
        notas_.denegarNFe(id);
    } else if (s == QLatin1String("C")) {
        // Cancelling is left to the console. Without its callback the note is not changed, and the
        // red line tells the user that it still has to be resolved.
        if (console_.cancelar)
            console_.cancelar(r);
        else
            log(QStringLiteral("NFe %1: retorno de cancelamento não aplicado; resolva a nota depois.")
                    .arg(r.numero_documento),
                CorLog::Vermelho);
    } else if (s == QLatin1String("P")) {
        notas_.setarNFeProcessamento(id);
        notas_.validarRegraTransportadora(id);
        // The id is written with format 'f' and no decimals because the default keeps six
        // significant digits: 1234567 would become "1.23457e+06" and be read back as 1234570,
        // another note. `reenviar` stops the chain, since the single send calls this method with
        // false.
        if (r.EPEC && reenviar) enviarNFeUnica(QString::number(id, 'f', 0));
    } else if (s == QLatin1String("D")) {
        notas_.setarNFeDigitacao(id);
        // Back in typing, the note returns to emission form 1 with an empty description, so the
        // next lot can stamp it with the mode in force then.
        if (console_.gravarModo) console_.gravarModo(id, FormaEmissao{1, {}});
    }
}

}  // namespace edoc::nfe
