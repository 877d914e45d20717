/*
 * Sends notes to the Manager over HTTP and brings their state in the database into line with its
 * answers. For a batch, montarLoteNFe claims, numbers and writes each note, enviaEConsulta posts
 * the text and queries the result by batch number, interpretarRetornoEnvio turns an answer line
 * into a TRetornoManager and atualizarSituacaoNFe applies it. enviarNFe takes the same road for
 * one note, and resolverNFe settles a note by its access key. The status letter decides what is
 * written: D is Digitação, P Processamento, A authorised, G denied, C cancelled.
 */
#include "edoc/nfe/manager/envio_nfe_manager.h"

#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <QSet>

#include <exception>

namespace edoc::manager {

namespace {

// The order matters: enviarLoteNFe takes the second field of an answer line as the access key, and
// lerRetornoConsulta gets the line without field names.
const QString kCamposLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");
// The same first twelve positions as kCamposLote, with motivo and numero in place of xmotivo and
// nnf, because both answers go through lerRetornoConsulta. The recipient's XML is not asked for
// here; gravarXmlNFe fetches it when it is empty.
const QString kCamposChave = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc");

// Nothing is put between prefix and cause, so a prefix that wants a line break or a blank ends
// with it.
template <typename F>
void escreve(const char* prefixo, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw ErroEnvioNFe(QString::fromUtf8(prefixo) + QString::fromUtf8(e.what()));
    }
}

// Every failure leaves as the road's own, with its text.
template <typename F>
auto mesmoTexto(F&& f) {
    try {
        return f();
    } catch (const ErroEnvioNFe&) {
        // Rethrown as it is; the next handler would build a new exception from the text alone.
        throw;
    } catch (const std::exception& e) {
        throw ErroEnvioNFe(QString::fromUtf8(e.what()));
    }
}

// Turns a null column into an empty text, so callers test isEmpty() and need no null check.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Translates the three modes that the Manager spells without a hyphen; another mode, such as
// "EPEC", passes unchanged.
QString textoModoManager(const QString& modo) {
    if (modo == u"FS-DA") return QStringLiteral("FSDA");
    if (modo == u"SVC-AN") return QStringLiteral("SVCAN");
    if (modo == u"SVC-RS") return QStringLiteral("SVCRS");
    return modo;
}

// Looks for words in the raw answer, ignoring case, and each mode asks for its own set. "Nota
// registrada" is enough for CONTINGENCIA, while FS-DA also needs "999" in it. "ENVIAD" covers both
// ENVIADO and ENVIADA. Another mode, "Normal" included, gives false.
bool contingenciaReconhecida(const QString& modo, const QString& resposta) {
    const QString r = resposta.toUpper();
    auto tem = [&](const char* t) { return r.contains(QLatin1String(t)); };
    if (modo == u"FS-DA") return tem("REGISTRADA") && tem("999");
    if (modo == u"CONTINGENCIA") return tem("REGISTRADA");
    if (modo == u"DPEC") return tem("DPEC") && tem("124") && tem("RECEBIDO");
    if (modo == u"EPEC") return tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    return false;
}

// The callbacks in console are tested before use, except montarTX2: it has to be set before a note
// is sent.
EnvioNFeManager::EnvioNFeManager(hostdb::Session& s, ClienteManager& manager, ConsoleEnvio console)
    : s_(s), manager_(manager), console_(std::move(console)), notas_(s) {}

void EnvioNFeManager::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

// Without a modoAtual callback the mode counts as "Normal", which contingenciaReconhecida does not
// match.
QString EnvioNFeManager::modoDescricao() const {
    return console_.modoAtual ? console_.modoAtual().descricao : QStringLiteral("Normal");
}

// Draws the batch number from a sequence and writes it as the next line of the batch text. The
// returned value is later the filter that finds the batch's answers. A number drawn for a batch
// that is not sent is not given back.
double EnvioNFeManager::adicionarNumeroLote(QStringList& lista) {
    const double lote = s_.scalar(QStringLiteral("SELECT KARVO_NFE.SQ_NUMERO_LOTE.NEXTVAL FROM DUAL")).toDouble();
    ++instrucoes_;
    // Fifteen significant digits keep the number whole: 1234567 stays "1234567", where the default
    // of six would give "1.23457e+06".
    lista << QStringLiteral("NumLote=") + QString::number(lote, 'g', 15);
    return lote;
}

// Claims a note for this station and, in the same transaction, sets its emission form and fills in
// a missing number or key. Returns false when the note could not be claimed; an exception undoes
// all of it, so a note is not left claimed but half numbered.
bool EnvioNFeManager::carimbarNFeProcessamento(NotaLote& nota) {
    const hostdb::Params id{{QStringLiteral("id"), nota.id_nota_fiscal}};
    bool tomada = false;
    try {
        s_.begin();
        escreve("Problemas ao setar a NFe em processamento\r", [&] {
            // The test on SITUACAO inside the UPDATE makes the claim exclusive: of two stations
            // sending the same note, one changes a row and the other changes none and gets false.
            tomada = s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', "
                                               "USUARIO_TRANSMISSAO = TRIM(USER) "
                                               "WHERE ID_NOTA_FISCAL = :id AND SITUACAO = 'D'"),
                                id) == 1;
        });
        ++instrucoes_;
        if (!tomada) {
            s_.rollback();
            return false;
        }
        // Applies to notes whose emission form is still 1; another form is left as it is.
        if (nota.forma_emissao == 1 && console_.modoAtual) {
            const int forma = console_.modoAtual().codigo;
            escreve("Problemas ao setar a forma de Emissão para Contingência! ", [&] {
                // No COMMIT in this block, unlike setarFormaEmissao: one here would make the claim
                // permanent before the numbering has succeeded.
                s_.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:p_id_nota, "
                                          ":p_forma_emissao, :p_justificativa); END;"),
                           {{QStringLiteral("p_id_nota"), nota.id_nota_fiscal},
                            {QStringLiteral("p_forma_emissao"), forma},
                            {QStringLiteral("p_justificativa"),
                             console_.motivoContingencia ? console_.motivoContingencia() : QString()}});
            });
            ++instrucoes_;
        }
        // A note without number or key is numbered here, and its key written with it.
        escreve("Problemas ao numerar a NFe\r", [&] {
            auto st = s_.prepare(QStringLiteral(
                "SELECT N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO_NFE, N.CODIGO_EMPRESA, N.SERIE, "
                "NVL(N.TIPO_DOCUMENTO, 1) TIPO, N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_NOTA "
                "FROM KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :id"));
            st->bind(QStringLiteral("id"), nota.id_nota_fiscal);
            st->execute();
            ++instrucoes_;
            // The returns in this lambda leave just the numbering step; the commit below still
            // runs.
            if (!st->next()) return;
            QVariant numero = st->value(0);
            const QString chave = texto(st->value(1)).trimmed();
            const QVariant empresa = st->value(2);
            // A null document type was read as 1, so it counts as an exit note.
            const bool saida = st->value(4).toInt() != 0;
            const QVariant origem = saida ? st->value(5) : st->value(6);
            // With both present nothing is changed, so sending a note again keeps its number and
            // key.
            if (!numero.isNull() && !chave.isEmpty()) return;
            if (numero.isNull()) {
                numero = s_.scalar(QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:e, :t) FROM DUAL"),
                                   {{QStringLiteral("e"), empresa},
                                    {QStringLiteral("t"), saida ? QStringLiteral("NS") : QStringLiteral("NE")}});
                s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = :n WHERE ID_NOTA_FISCAL = :id"),
                           {{QStringLiteral("n"), numero}, {QStringLiteral("id"), nota.id_nota_fiscal}});
                // The source note gets the same number as the document, so the two tables agree.
                if (!origem.isNull())
                    s_.execute(saida ? QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :n "
                                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :o")
                                     : QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = :n "
                                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :o"),
                               {{QStringLiteral("n"), numero}, {QStringLiteral("o"), origem}});
                instrucoes_ += 3;
            }
            // Without a source note there is nothing to compute the key from; a number given above
            // is kept.
            if (origem.isNull()) return;
            // Runs after the number has been written, since the function receives just the source
            // note's sequential and its side.
            const QVariant nova = s_.scalar(QStringLiteral("SELECT KARVO_MAT.CHAVE_ACESSO_NFE(:o, :t) FROM DUAL"),
                                            {{QStringLiteral("o"), origem},
                                             {QStringLiteral("t"), saida ? QStringLiteral("S") : QStringLiteral("E")}});
            if (nova.isNull()) return;
            // The password takes characters 36 to 43 of the new key, but NVL keeps one that is
            // already there.
            s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = :c, "
                                      "SENHA_CHAVE_ACESSO = NVL(SENHA_CHAVE_ACESSO, SUBSTR(:c, 36, 8)) "
                                      "WHERE ID_NOTA_FISCAL = :id"),
                       {{QStringLiteral("c"), nova}, {QStringLiteral("id"), nota.id_nota_fiscal}});
            instrucoes_ += 2;
        });
        s_.commit();
    } catch (...) {
        // Tested because begin() is inside the try as well and may itself have failed.
        if (s_.inTransaction()) s_.rollback();
        throw;
    }
    return true;
}

// Used for a single send and for an answer "P". A batch goes through carimbarNFeProcessamento
// instead, which can refuse the note.
void EnvioNFeManager::setarNFeProcessamento(double id) { notas_.setarNFeProcessamento(id); }

// Relies on id_documento, which interpretarRetornoEnvio sets from the id it was given.
void EnvioNFeManager::setarNFeAutorizada(const TRetornoManager& r) {
    notas_.setarNFeAutorizada(r.id_documento, r.situacao, r.protocolo, r.dataAutorizacao);
}

void EnvioNFeManager::setarNFeDigitacao(double id) { notas_.setarNFeDigitacao(id); }

void EnvioNFeManager::setarNFeDenegada(double id) { notas_.denegarNFe(id); }

// Uses the XML that came with the answer, else fetches it by access key. An answer recognised as
// an error is replaced by two blanks, so the error text is not stored as the note's XML.
void EnvioNFeManager::gravarXmlNFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        xml = manager_.get(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + r.chaveAcesso);
        if (ehRetornoErro(xml)) xml = QStringLiteral("  ");
    }
    notas_.gravarXmlNFe(r.id_documento, xml);
}

// The block commits by itself, and with it whatever the session has open, so do not call this
// inside a transaction that may still have to be rolled back.
void EnvioNFeManager::setarFormaEmissao(double id, int forma) {
    escreve("Problemas ao setar a forma de Emissão para Contingência! ", [&] {
        s_.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:p_id_nota, :p_forma_emissao, "
                                  ":p_justificativa); COMMIT; END;"),
                   {{QStringLiteral("p_id_nota"), id},
                    {QStringLiteral("p_forma_emissao"), forma},
                    {QStringLiteral("p_justificativa"),
                     console_.motivoContingencia ? console_.motivoContingencia() : QString()}});
    });
}

void EnvioNFeManager::validarRegraTransportadora(double id) {
    notas_.validarRegraTransportadora(id);
    ++instrucoes_;
}

// Reads back what carimbarNFeProcessamento may have written, since that method does not put the
// new number and key into the NotaLote. The key matters most: enviarLoteNFe matches the answers by
// it. Without a row the note keeps its values and the callback is not called.
void EnvioNFeManager::atualizarNumeracaoNota(NotaLote& nota) {
    auto st = s_.prepare(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL "
                                        "WHERE ID_NOTA_FISCAL = :id"));
    st->bind(QStringLiteral("id"), nota.id_nota_fiscal);
    st->execute();
    ++instrucoes_;
    if (!st->next()) return;
    nota.numero_documento = texto(st->value(0));
    nota.serie = texto(st->value(1));
    nota.chave_acesso = texto(st->value(2));
    if (console_.numeracaoAtualizada) console_.numeracaoAtualizada(nota);
}

// Returns false just when the purchase-order tab mixes entry and exit notes; true does not mean
// that notes were authorised, nor even that something was sent. Each answered note resets retorno,
// so at the end it holds the last one. Failures leave as ErroEnvioNFe.
bool EnvioNFeManager::enviarLoteNFe(std::vector<NotaLote>& selecao, bool abaOrdemCompra, TRetornoManager& retorno) {
    instrucoes_ = 0;
    return mesmoTexto([&] {
        // This and the next checks come before montarLoteNFe, so a refused selection draws no
        // batch number and claims no note.
        if (selecao.size() > size_t(kMaximoNotasLote))
            throw ErroEnvioNFe(QString::fromUtf8("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        if (console_.numeracaoAutomatica && console_.numeracaoAutomatica())
            throw ErroEnvioNFe(QString::fromUtf8("Atenção! Operação não permitida!\r    O ducumento NF-e está com "
                                                 "numeração\r      automática ativa no ManagerEdoc."));
        if (abaOrdemCompra) {
            bool entrada = false, saida = false;
            // Type 0 is an entry note, another value an exit note; the loop marks which of the two
            // sides occur.
            for (const NotaLote& n : selecao) (n.tipo_documento == 0 ? entrada : saida) = true;
            if (entrada && saida) return false;
        }
        QStringList lote;
        const double numeroLote = montarLoteNFe(selecao, lote);
        // Pointers into selecao: the vector must not grow or shrink until the answers have been
        // handled.
        std::vector<NotaLote*> noLote;
        for (NotaLote& n : selecao)
            if (n.noLote) noLote.push_back(&n);
        // Every note was taken by another station or the selection was empty, so there is nothing
        // to post.
        if (noLote.empty()) return true;
        log(QString::fromUtf8("Enviando Lote...aguardando retorno da SEFAZ"));
        const QString consulta = enviaEConsulta(lote, numeroLote);
        QSet<double> respondidas;
        const QString modo = modoDescricao();
        for (const QString& linha : consulta.split(QLatin1Char('\n'))) {
            // Lines may end in CR LF; a CR left in place would stick to the last field.
            const QString l = linha.endsWith(u'\r') ? linha.chopped(1) : linha;
            if (l.trimmed().isEmpty()) continue;
            // Section index 1 is the second field, the key in kCamposLote. Lines are matched by
            // key and not by position, so the answers may come in another order than the batch.
            const QString chave = l.section(console_.delimitador, 1, 1);
            for (NotaLote* n : noLote) {
                if (chave.isEmpty() || n->chave_acesso != chave) continue;
                respondidas.insert(n->id_nota_fiscal);
                interpretarRetornoEnvio(n->id_nota_fiscal, chave, retorno, false, modo, l);
                // Falls back to the number read before sending when the answer carries none, so
                // the screen can still name the note.
                if (retorno.numero_documento.isEmpty()) retorno.numero_documento = n->numero_documento;
                // true allows one discard and new send for an EPEC note still in "P".
                atualizarSituacaoNFe(retorno, true);
                if (console_.exibirRetorno) console_.exibirRetorno(retorno);
            }
        }
        // A claimed note that got no line keeps its status "P"; it is reported, not put back into
        // Digitação, because the batch was already posted.
        for (NotaLote* n : noLote)
            if (!respondidas.contains(n->id_nota_fiscal))
                log(QString::fromUtf8("NFe %1: o Manager eDoc não retornou esta nota na consulta do lote %2; ela "
                                      "permanece em Processamento. Utilize o Resolve.")
                        .arg(n->numero_documento, QString::number(numeroLote, 'g', 15)),
                    CorLog::Vermelho);
        return true;
    });
}

// The post's answer is just checked; the status comes from the query that follows, which returns
// one line per note with the fields of kCamposLote. The number must be the one written in the
// batch text, otherwise the filter finds other notes or none.
QString EnvioNFeManager::enviaEConsulta(const QStringList& lote, double numeroLote) {
    const QString resposta = manager_.post(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                           {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
    validaException(resposta, console_.delimitador);
    log(QString::fromUtf8("Processando retorno..."));
    const QString consulta =
        manager_.get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=") + kCamposLote +
                     QStringLiteral("&Visao=TspdNFe&Filtro=lote=") + QString::number(numeroLote, 'g', 15));
    validaException(consulta, console_.delimitador);
    return consulta;
}

// Writes the batch text and marks with noLote the notes that got into it. The order within a note
// counts: claim, carrier rule, reading back the number, then the TX2 text, so that montarTX2 runs
// on a note already numbered.
double EnvioNFeManager::montarLoteNFe(std::vector<NotaLote>& selecao, QStringList& lote) {
    log(QString::fromUtf8("Montando lote de envio NFe..."));
    const double numeroLote = adicionarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2");
    for (NotaLote& n : selecao) {
        // Cleared first, so a mark from an earlier send does not put a skipped note among those
        // awaiting an answer.
        n.noLote = false;
        if (!carimbarNFeProcessamento(n)) {
            log(QString::fromUtf8("NFe %1 não está mais em Digitação (enviada por outra estação); fica fora do lote.")
                    .arg(n.numero_documento.isEmpty() ? QString::number(n.id_nota_fiscal, 'g', 15) : n.numero_documento),
                CorLog::Vermelho);
            continue;
        }
        validarRegraTransportadora(n.id_nota_fiscal);
        atualizarNumeracaoNota(n);
        QString chave;
        lote << console_.montarTX2(n.id_nota_fiscal, chave);
        // The key montarTX2 reports wins over the one read from the table, because it belongs to
        // the text being sent.
        if (!chave.isEmpty()) n.chave_acesso = chave;
        log(QStringLiteral("NFe ") + n.numero_documento + QStringLiteral(" adicionado ao lote."));
        n.noLote = true;
    }
    return numeroLote;
}

// Sends one note as a batch of its own, with the current mode ignored. It does not claim the note
// against other stations. When the Manager returns no line, the result comes back as constructed
// and the note stays in "P".
TRetornoManager EnvioNFeManager::enviarNFe(double id, const QString& chave) {
    return mesmoTexto([&] {
        TRetornoManager retorno;
        log(QString::fromUtf8("Envio NFe..."));
        QStringList lote;
        const double numeroLote = adicionarNumeroLote(lote);
        lote << QStringLiteral("Formato=tx2");
        setarNFeProcessamento(id);
        QString chaveMontada;
        lote << console_.montarTX2(id, chaveMontada);
        lote << QStringLiteral("ignorarmodo=true");
        log(QString::fromUtf8("Enviando NFe...aguardando retorno da SEFAZ"));
        const QString consulta = enviaEConsulta(lote, numeroLote);
        // The batch holds one note, so the first line is its answer.
        QString primeira = consulta.section(QLatin1Char('\n'), 0, 0);
        if (primeira.endsWith(u'\r')) primeira.chop(1);
        if (primeira.trimmed().isEmpty()) {
            log(QString::fromUtf8("NFe reenviada sem retorno do Manager eDoc; ela permanece em Processamento. "
                                  "Utilize o Resolve."),
                CorLog::Vermelho);
            return retorno;
        }
        interpretarRetornoEnvio(id, chave, retorno, false, modoDescricao(), primeira);
        // false ends the chain: atualizarSituacaoNFe calls this method for an EPEC note in "P",
        // and with true the two would call each other for as long as the answer stayed the same.
        atualizarSituacaoNFe(retorno, false);
        if (console_.exibirRetorno) console_.exibirRetorno(retorno);
        return retorno;
    });
}

// Fills retorno from one of two sources: a fresh query by key when consultar is true, else the
// line in resposta. resolverNFe passes an empty mode and answer, so no contingency is recognised
// there.
void EnvioNFeManager::interpretarRetornoEnvio(double id, const QString& chave, TRetornoManager& retorno,
                                              bool consultar, const QString& modo, const QString& resposta) {
    const bool reconhecida = contingenciaReconhecida(modo, resposta);
    // Read into a separate object, so that a line that cannot be read does not mix with the values
    // of the note before.
    TRetornoManager lido;
    try {
        if (consultar)
            consultarNFe(chave, lido, id);
        else
            lerRetornoConsulta(resposta, console_.delimitador, id, AbaRetorno::NFe,
                               console_.descricaoSituacao ? console_.descricaoSituacao
                                                          : std::function<QString(const QString&)>(),
                               lido);
    } catch (const std::exception& e) {
        // On failure the caller still gets what had been read, with the id, before the exception
        // leaves.
        retorno = lido;
        retorno.id_documento = id;
        throw ErroEnvioNFe(QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                           QString::fromUtf8(e.what()));
    }
    // Starts from empty because enviarLoteNFe passes the same object for each note.
    retorno = TRetornoManager();
    retorno.id_documento = id;
    retorno.protocolo = lido.protocolo;
    retorno.chaveAcesso = lido.chaveAcesso;
    retorno.digitoChaveAcesso = lido.digitoChaveAcesso;
    retorno.codigoRetorno = lido.codigoRetorno;
    retorno.descricaoRetorno = lido.descricaoRetorno;
    retorno.situacao = lido.situacao;
    retorno.descricaoSituacao = lido.descricaoSituacao;
    retorno.eMailEnviado = lido.eMailEnviado;
    retorno.destinatariosEmail = lido.destinatariosEmail;
    retorno.descricaoFormaEmissao = lido.descricaoFormaEmissao;
    retorno.dataCancelamento = lido.dataCancelamento;
    retorno.dataAutorizacao = lido.dataAutorizacao;
    retorno.serie_documento = lido.serie_documento;
    retorno.numero_documento = lido.numero_documento;
    retorno.xmlDestinatario = lido.xmlDestinatario;
    retorno.protocoloCancelamento = lido.protocoloCancelamento;
    retorno.EPEC = lido.EPEC;
    // The code stays 468; just the text for the user grows.
    if (retorno.EPEC && retorno.codigoRetorno == u"468")
        retorno.descricaoRetorno += QString::fromUtf8("\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz "
                                                      "Nacional e Realize a Trasmissão da NFe Novamente.");
    // A recognised contingency overrides what was read: FS-DA and CONTINGENCIA give code 999, DPEC
    // and EPEC give 124, and the status becomes "P". atualizarSituacaoNFe then keeps the note in
    // Processamento whatever status the line carried.
    if (reconhecida) {
        const bool fsda = modo == u"FS-DA" || modo == u"CONTINGENCIA";
        retorno.codigoRetorno = fsda ? QStringLiteral("999") : QStringLiteral("124");
        retorno.situacao = QStringLiteral("P");
        retorno.descricaoSituacao = QStringLiteral("Processamento");
        retorno.descricaoRetorno = modo == u"CONTINGENCIA" ? QString::fromUtf8("MDFe emitido em Contingência")
                                                           : QString::fromUtf8("NFe emitida em Contingência ") + modo;
        retorno.descricaoFormaEmissao = modo;
    }
}

// Applies one answer to the database. A status without a branch here, an empty one included,
// changes nothing. reenviar tells whether an EPEC note may be sent once more.
void EnvioNFeManager::atualizarSituacaoNFe(const TRetornoManager& r, bool reenviar) {
    const double id = r.id_documento;
    if (r.situacao == u"A") {
        setarNFeAutorizada(r);
        gravarXmlNFe(r);
    } else if (r.situacao == u"G") {
        setarNFeDenegada(id);
    } else if (r.situacao == u"C" && console_.setarSituacaoNFeCancelada) {
        console_.setarSituacaoNFeCancelada(r);
    } else if (r.situacao == u"C") {
        // Reached when no callback for cancelled notes is set; the note's row is not touched.
        log(QString::fromUtf8("NFe %1 consta como Cancelada no Manager eDoc; ela permanece em Processamento até o "
                              "registro do cancelamento.")
                .arg(r.numero_documento),
            CorLog::Vermelho);
    } else if (r.situacao == u"P") {
        setarNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (r.EPEC && reenviar) {
            // Discarded at the Manager before the new send; if the discard fails, its exception
            // keeps the note from being sent again.
            descartarNFe(r.chaveAcesso);
            enviarNFe(id, r.chaveAcesso);
        }
    } else if (r.situacao == u"D") {
        // Discarding comes first: if it fails, the note does not return to Digitação while the
        // Manager still holds it. Form 1 is what lets the next batch set the emission form anew.
        descartarNFe(r.chaveAcesso);
        setarNFeDigitacao(id);
        setarFormaEmissao(id, 1);
    }
}

// Asks for at most one line and reads the first. The id is passed along because the query knows
// the note just by its key.
void EnvioNFeManager::consultarNFe(const QString& chave, TRetornoManager& retorno, double id) {
    const QString resposta = manager_.get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=") + kCamposChave +
                                          QStringLiteral("&Filtro=chave=") + chave);
    validaException(resposta, console_.delimitador);
    QString linha = resposta.section(QLatin1Char('\n'), 0, 0);
    if (linha.endsWith(u'\r')) linha.chop(1);
    lerRetornoConsulta(linha, console_.delimitador, id, AbaRetorno::NFe,
                       console_.descricaoSituacao ? console_.descricaoSituacao : std::function<QString(const QString&)>(),
                       retorno);
}

// Adds its own prefix, so the user can tell a failed discard from a failed send.
void EnvioNFeManager::descartarNFe(const QString& chave) {
    try {
        const QString r = manager_.post(QStringLiteral("/ManagerAPIWeb/nfe/descarta"),
                                        {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        validaException(r, console_.delimitador);
    } catch (const std::exception& e) {
        throw ErroEnvioNFe(QString::fromUtf8("Problemas ao descartar NFe do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}

// Queries the note, asks the Manager to resolve it if it is still pending, and applies the
// outcome. Standard exceptions end here as a red line in the log, so the caller sees no throw and
// has to look at retorno or the log.
void EnvioNFeManager::resolverNFe(double id, const QString& chave, TRetornoManager& retorno) {
    try {
        log(QString::fromUtf8("Consultando NFe ..."));
        consultarNFe(chave, retorno, id);
        const QString s = retorno.situacao;
        // These statuses, an empty one included, count as unfinished. A note already in "A", "G",
        // "C" or "D" skips the resolve and goes straight to atualizarSituacaoNFe.
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"RECEBIDA") {
            log(QString::fromUtf8("Setando parâmetros ..."));
            log(QString::fromUtf8("Resolvendo NFe..."));
            try {
                const QString r = manager_.post(QStringLiteral("/ManagerAPIWeb/nfe/resolve"),
                                                {QStringLiteral("chaveNota=") + CodificaURL(chave)});
                validaException(r, console_.delimitador);
            } catch (const std::exception& e) {
                const QString m = QString::fromUtf8(e.what());
                // When the Manager does not find the note or the certificate has expired, the
                // discard and the reset of the emission form are skipped. The certificate text is
                // compared in upper case, the exception name exactly as written.
                if (!m.contains(QLatin1String("EspdManNFeHandleNotFoundException")) &&
                    !m.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissao(id, 1);
                }
                // Done for each resolve failure, after the discard if there was one; the rethrow
                // then reaches the log through the outer handler.
                setarNFeDigitacao(id);
                throw;
            }
            // Queries again, because the status read before the resolve is out of date now.
            interpretarRetornoEnvio(int(id), chave, retorno, true, QString(), QString());
        }
        log(QString::fromUtf8("Processando retorno..."));
        atualizarSituacaoNFe(retorno, true);
        if (console_.exibirRetorno) console_.exibirRetorno(retorno);
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()), CorLog::Vermelho);
    }
}

// Sends the mode in the Manager's spelling and returns the mode text read from its answer, so the
// caller shows what the Manager reported and not what was asked for.
QString EnvioNFeManager::alterarModoNFe(const QString& descricao) {
    const QString r = manager_.get(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + textoModoManager(descricao));
    validaException(r, console_.delimitador);
    return textoModo(r, console_.delimitador);
}

}  // namespace edoc::manager
