/*
 * Turns the manager's reply texts into records, short texts and list indexes, keeping no state
 * between calls. Consult lines are read by position: proximoCampo eats one field after another
 * from a working copy, so the order of the calls is the order of the fields. Status replies are
 * read by markers, with corta dropping the text up to a marker and antes keeping what precedes the
 * next. The mode words found that way are then mapped to list positions by the indice functions.
 * Error replies and replies that are no status are raised as ErroManager.
 */
#include "edoc/manager_client/retornos_manager.h"

#include "edoc/manager_client/cliente_manager.h"

#include <QStringList>

namespace edoc::manager {

namespace {

// The next field of `resto` up to the delimiter (removed with it); the whole
// rest when no delimiter follows.
QString proximoCampo(QString& resto, const QString& delimitador) {
    // An empty delimiter would be found at position 0 every time and yield endless empty fields,
    // so it counts as absent. With "|", "a|b" gives "a", then "b", then empty on each further
    // call.
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    QString campo;
    if (p < 0) {
        campo = resto;
        resto.clear();
    } else {
        campo = resto.left(p);
        resto.remove(0, p + delimitador.size());
    }
    return campo;
}

// Separators become blanks and the ends are trimmed: "|Normal;" gives "Normal".
QString limpa(QString s) {
    s.replace(u'|', u' ').replace(u';', u' ');
    return s.trimmed();
}

// The text after `chave` plus `pular` characters, or empty when `chave` is missing.
bool corta(QString& texto, const QString& chave, int pular) {
    const qsizetype p = texto.indexOf(chave);
    if (p < 0) {
        // Emptying the text matters to a caller that goes on with the same string: after one
        // missing marker, the later ones are not found either.
        texto.clear();
        return false;
    }
    // When fewer than `pular` characters follow the marker, the result is empty: "SCAN=ab" with 4
    // leaves nothing.
    texto.remove(0, std::min<qsizetype>(texto.size(), p + chave.size() + pular));
    return true;
}

// The text before `fim`; empty when it is missing.
QString antes(const QString& texto, const QString& fim) {
    const qsizetype p = texto.indexOf(fim);
    // A missing end marker gives empty and not the rest, so a cut reply does not pass a long tail
    // off as a value.
    return p < 0 ? QString() : texto.left(p);
}

}  // namespace

QString trechoLegivel(const QString& retorno, int maximo) {
    QString r;
    // The cut comes before simplified(), so the result can be shorter than `maximo` even for a
    // longer reply.
    for (const QChar c : retorno.left(maximo)) {
        if (c.isSpace())
            r += u' ';
        else
            r += c.isPrint() ? c : QChar(u'?');
    }
    return r.simplified();
}

bool respostaIlegivel(const QString& retorno) {
    if (retorno.trimmed().isEmpty()) return true;
    for (const QChar c : retorno) {
        if (c == u'\r' || c == u'\n' || c == u'\t') continue;
        // U+FFFD is what decoding leaves in place of bytes that do not fit the charset, so one of
        // them is enough to reject the reply.
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return true;
    }
    return false;
}

QString textoRespostaIlegivel(const QString& servico, const QString& pedido, const QString& caminho,
                              const QString& retorno) {
    const QString trecho = trechoLegivel(retorno);
    return servico + QStringLiteral(" devolveu ") + pedido + QStringLiteral(" (") + caminho + QStringLiteral(") ") +
           (trecho.isEmpty() ? QStringLiteral("uma resposta vazia")
                             : QString::fromUtf8("uma resposta ilegível: \"") + trecho + u'"') +
           u'.';
}

// The word counts anywhere in the reply, not only at its start; exigeStatus is stricter.
bool ehRetornoErro(const QString& retorno) { return retorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive); }

// "EXCEPTION|E1|Falha|x" with "|" gives "E1 Falha|x": only the first two delimiters are consumed.
// With two fields, "EXCEPTION|Falha", the second counts as the rest and the result is " Falha",
// with the blank in front.
QString mensagemRetornoErro(const QString& retorno, const QString& delimitador) {
    QString resto = retorno;
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (p >= 0) resto.remove(0, p + delimitador.size());
    QString segundo;
    const qsizetype q = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (q >= 0) {
        segundo = resto.left(q);
        resto.remove(0, q + delimitador.size());
    }
    return segundo + u' ' + resto;
}

void validaException(const QString& retorno, const QString& delimitador) {
    if (ehRetornoErro(retorno)) throw ErroManager(mensagemRetornoErro(retorno, delimitador));
}

QString extrairXmlProc(const QString& texto, bool cte) {
    // A text of 9 characters or fewer gives an empty result. Without the closing tag everything
    // after the ninth character is kept, so the result is not certain to be complete XML.
    const QString resto = texto.mid(9);
    const QString fim = cte ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
    const qsizetype p = resto.indexOf(fim);
    return p < 0 ? resto : resto.left(p + fim.size());
}

void lerRetornoConsulta(const QString& linha, const QString& delimitador, double id_documento, AbaRetorno aba,
                        const std::function<QString(const QString&)>& descricaoSituacao, TRetornoManager& r) {
    // Emptied first so that a short line cannot leave fields of the previous document in the
    // record.
    r = TRetornoManager();
    r.id_documento = id_documento;
    try {
        // Searched in the whole line, because the mark may stand in any field and `resto` loses
        // its fields as they are read.
        const bool marcada = linha.contains(QLatin1String(" EPEC "));
        QString resto = linha;
        r.protocolo = proximoCampo(resto, delimitador);
        r.chaveAcesso = proximoCampo(resto, delimitador);
        const QString& chave = r.chaveAcesso;
        if (!chave.isEmpty()) r.digitoChaveAcesso = chave.right(1);
        // Positions in the 44-digit access key, counted from 0: 20 and 21 hold the document model,
        // 34 the form of emission and the last one the check digit. Each size test asks for just
        // the characters it needs, so a short key leaves these values empty.
        if (chave.size() >= 35) r.formaEmissao = chave.mid(34, 1);
        if (chave.size() >= 22) r.modeloDocumento = chave.mid(20, 2);
        // Only model 55 can be EPEC, either by the mark in the line or by emission form 4 in the
        // key.
        r.EPEC = r.modeloDocumento == u"55" && (marcada || r.formaEmissao == u"4");
        // The order of this array is the order of the fields in the line; moving an entry shifts
        // values into the wrong members. Fields missing at the end come out empty.
        QString* campos[] = {&r.codigoRetorno,      &r.descricaoRetorno, &r.situacao,        &r.eMailEnviado,
                             &r.destinatariosEmail, &r.dataCancelamento, &r.dataAutorizacao, &r.numero_documento,
                             &r.serie_documento,    &r.protocoloCancelamento};
        for (QString* c : campos) *c = proximoCampo(resto, delimitador);
        // What follows the common fields depends on the tab: two closing fields for the MDF-e,
        // otherwise XML when anything but blanks is left.
        if (aba == AbaRetorno::MDFe) {
            r.dataEncerramento = proximoCampo(resto, delimitador);
            r.protocoloEncerramento = proximoCampo(resto, delimitador);
        } else if (!resto.trimmed().isEmpty()) {
            r.xmlDestinatario = extrairXmlProc(resto, aba == AbaRetorno::CTe);
        }

        // The situation word is replaced by a one-letter code; a word matched by no branch stays
        // as it came. The reason text can change the outcome: "REJEITADA" gives "D", but "P" when
        // the reason contains "AUTORIZADO" or the document is EPEC. "INUTILIZADA" in that second
        // case keeps its word.
        const QString palavra = r.situacao.toUpper();
        const QString motivo = r.descricaoRetorno.toUpper();
        const bool autorizado = motivo.contains(QLatin1String("AUTORIZADO"));
        if (palavra == u"ENCERRADA")
            r.situacao = QStringLiteral("E");
        else if (palavra == u"AUTORIZADA")
            r.situacao = QStringLiteral("A");
        else if (palavra == u"CANCELADA")
            r.situacao = QStringLiteral("C");
        else if (palavra == u"DENEGADA")
            r.situacao = QStringLiteral("G");
        else if (palavra == u"REJEITADA" || palavra == u"INUTILIZADA") {
            if (!autorizado && !r.EPEC)
                r.situacao = QStringLiteral("D");
            else if (palavra == u"REJEITADA")
                r.situacao = QStringLiteral("P");
        } else if (palavra == u"RECEBIDA" && (autorizado || r.EPEC)) {
            r.situacao = QStringLiteral("P");
        }
        // Runs after the mapping and overrides it: "REJEITADA" with a reason containing
        // "DUPLICIDADE" first becomes "D" and ends as "P". The date and time reason counts only on
        // the MDF-e tab.
        if (motivo.contains(QLatin1String("INDEVIDO")) || motivo.contains(QLatin1String("EXISTE CT-E JA AUTORIZADO")) ||
            motivo.contains(QLatin1String("LOTE EM PROCESSAMENTO")) || motivo.contains(QLatin1String("DUPLICIDADE")) ||
            (motivo.contains(QLatin1String("POSTERIOR A DATA/HORA")) && aba == AbaRetorno::MDFe))
            r.situacao = QStringLiteral("P");

        // Without a lookup function, or on the NF-S-e tab, the description repeats `situacao` as
        // it stands after the mapping.
        if (!r.situacao.isEmpty())
            r.descricaoSituacao =
                aba == AbaRetorno::NFSe || !descricaoSituacao ? r.situacao : descricaoSituacao(r.situacao);
    } catch (const std::exception& e) {
        // Also catches what the caller's lookup function throws; the fields read so far stay in
        // `r`.
        throw ErroManager(
            QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
            QString::fromUtf8(e.what()));
    }
}

void exigeStatus(const QString& retorno) {
    // Both markers are needed, in upper case as written here.
    if (retorno.contains(QLatin1String("AMBIENTE=")) && retorno.contains(QLatin1String("MODOATUAL="))) return;
    // The manager's own refusal is told by its readers (validaException).
    if (retorno.trimmed().startsWith(QLatin1String("EXCEPTION"), Qt::CaseInsensitive)) return;
    // Line breaks and runs of blanks are collapsed before the cut, so the 120 characters hold text
    // and not layout.
    QString trecho = retorno.simplified().left(120);
    throw ErroManager(QString::fromUtf8("Atenção! A resposta do Manager eDoc não é um status do serviço: \"%1\"")
                          .arg(trecho));
}

StatusServico lerStatusServico(const QString& retorno) {
    // An "EXCEPTION" reply passes this test and, having no markers, gives four empty texts; the
    // caller has to look for the error itself.
    exigeStatus(retorno);
    StatusServico s;
    QString t = retorno;
    // Two blanks for two characters keep the length, so the four characters skipped after "SCAN="
    // and "NORMAL=" are still counted alike.
    t.replace(QLatin1String("\r\n"), QLatin1String("  "));
    t = t.trimmed();
    // Each value is cut from its own copy, so a missing marker empties only the value that depends
    // on it.
    QString a = t;
    if (corta(a, QStringLiteral("AMBIENTE="), 0)) s.ambiente = limpa(antes(a, QStringLiteral("MODOATUAL")));
    QString m = t;
    if (corta(m, QStringLiteral("MODOATUAL="), 0)) s.modo = limpa(antes(m, QStringLiteral("SCAN=")));
    QString sc = t;
    if (corta(sc, QStringLiteral("SCAN="), 4)) s.scan = limpa(antes(sc, QStringLiteral("NORMAL=")));
    QString n = t;
    if (corta(n, QStringLiteral("NORMAL="), 4)) s.sefaz = limpa(antes(n, QString::fromUtf8("[Estatística]")));
    return s;
}

// Unlike lerStatusServico, this one consumes a single text, so the markers must come in this order
// and a missing one empties all values after it.
StatusServico lerStatusServicoCTe(const QString& retorno) {
    exigeStatus(retorno);
    StatusServico s;
    QString t = retorno;
    if (corta(t, QStringLiteral("AMBIENTE="), 0)) s.ambiente = limpa(antes(t, QStringLiteral("MODOATUAL")));
    if (corta(t, QStringLiteral("MODOATUAL="), 0)) {
        // The mode word is as long as the first one its first ten characters hold.
        const QString inicio = t.left(10).toUpper();
        // The words are tested in this order, whatever their place in the text. "Normal SCAN="
        // gives 6 and the mode "Normal", in the reply's own case, which indiceModoStatusCTe needs;
        // no known word gives 0 and an empty mode.
        const int n = inicio.contains(QLatin1String("NORMAL"))  ? 6
                      : inicio.contains(QLatin1String("FSDA"))  ? 4
                      : inicio.contains(QLatin1String("SVCRS")) ? 5
                      : inicio.contains(QLatin1String("SVCSP")) ? 5
                                                                : 0;
        s.modo = t.left(n).trimmed();
    }
    if (corta(t, QStringLiteral("SCAN="), 4)) s.scan = limpa(antes(t, QStringLiteral("NORMAL=")));
    if (corta(t, QStringLiteral("NORMAL="), 4)) s.sefaz = limpa(antes(t, QString::fromUtf8("[Estatística]")));
    return s;
}

// Indexes of the CT-e list only: 3 is SVCSP here but EPEC in indiceModoStatus, so the two
// functions cannot stand in for each other.
int indiceModoStatusCTe(const QString& modo) {
    if (modo == u"Normal") return 0;
    if (modo == u"FSDA") return 1;
    if (modo == u"SVCRS") return 2;
    if (modo == u"SVCSP") return 3;
    return -1;
}

// Compares case as written: "Normal" gives 0 but "NORMAL" gives -1. SVCAN and SVCRS share one
// entry, as do FSDA and FS.
int indiceModoStatus(const QString& modo) {
    if (modo == u"Normal") return 0;
    if (modo == u"FSDA" || modo == u"FS") return 1;
    if (modo == u"SVCAN" || modo == u"SVCRS") return 2;
    if (modo == u"EPEC") return 3;
    return -1;
}

int indiceModoManager(const QString& modo) {
    const QString m = modo.trimmed().toUpper();
    if (m == u"NORMAL") return 0;
    if (m == u"FSDA" || m == u"FS") return 1;
    if (m == u"SVCAN" || m == u"SVCRS") return 2;
    if (m == u"EPEC") return 3;
    return -1;
}

QString modoOperacao(const QString& retorno) {
    // A CR LF pair becomes two breaks, and the empty line between them has no "=" and is passed
    // over.
    const QStringList linhas = QString(retorno).replace(u'\r', u'\n').split(u'\n');
    for (const QString& l : linhas) {
        // Split at the first "=", so the value may hold others; a line that begins with "=" has no
        // name and is skipped. "modooperacao = EPEC" gives "EPEC", and the first match wins.
        const qsizetype p = l.indexOf(u'=');
        if (p > 0 && l.left(p).trimmed().compare(QLatin1String("ModoOperacao"), Qt::CaseInsensitive) == 0)
            return l.mid(p + 1).trimmed();
    }
    return {};
}

// "OK|EPEC" with "|" gives "EPEC"; an empty or missing delimiter gives a null string.
QString textoModo(const QString& retorno, const QString& delimitador) {
    const qsizetype p = delimitador.isEmpty() ? -1 : retorno.indexOf(delimitador);
    return p < 0 ? QString() : retorno.mid(p + delimitador.size()).trimmed();
}

QString avisoCertificadoVencido(const QString& retorno) {
    // Found in an upper-case copy but cut from the reply itself, so the notice keeps the manager's
    // own spelling. A reply that ends sooner gives fewer than 43 characters.
    const qsizetype p = retorno.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    return p < 0 ? QString() : QString::fromUtf8("Atenção! ") + retorno.mid(p, 43);
}

}  // namespace edoc::manager
