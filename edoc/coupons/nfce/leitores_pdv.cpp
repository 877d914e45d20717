/*
 * Turns the manager's plain-text replies into the records the coupon operations work with. Status
 * replies are cut at marker words, while consult lines are read field by field from the left, each
 * step shortening a local copy, so the order of the steps is the format itself. The consult reader
 * then turns the manager's situation words into the coupon's letters, and processarRetornoNFCe
 * lays the contingency result over what was read. Nothing is kept between calls; what has to carry
 * over, such as the last known mode, is passed in.
 */
#include "edoc/coupons/nfce/leitores_pdv.h"

#include "edoc/manager_client/retornos_manager.h"

#include <stdexcept>

namespace edoc::pdv {

namespace {

// Deletes from the front as many characters as the 1-based position of the
// first `marca` plus `k` (k alone when there is none).
void corta(QString& t, const QString& marca, int k) {
    // With "AMBIENTE=" at index 5 and k = 8, 6 + 8 = 14 characters go: the five before it and the
    // nine of the marker. k is thus the marker's length less one, plus whatever is to be skipped
    // after it.
    const qsizetype pos = t.indexOf(marca) + 1;
    t.remove(0, pos + k);
}

// The text before the first `marca`; empty when there is none.
QString antes(const QString& t, const QString& marca) {
    const qsizetype pos = t.indexOf(marca);
    return pos < 0 ? QString() : t.left(pos);
}

QString limpa(QString t) {
    t.replace(u'|', u' ').replace(u';', u' ');
    return t.trimmed();
}

QString textoDeTrabalho(const QString& retorno) {
    QString t = retorno;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return t.trimmed();
}

// An unknown name leaves modo as it was; lerStatus relies on this to keep the previous mode.
void modoNFCe(const QString& m, int& modo) {
    if (m == u"Normal") modo = 0;
    else if (m == u"FSDA" || m == u"FS") modo = 1;
    else if (m == u"DPEC") modo = 2;
    else if (m == u"SCAN") modo = 3;
}

// One field of the consult line: the text before the next delimiter, which
// goes with it; empty, removing nothing, when there is none.
QString campo(QString& t, const QString& d) {
    const qsizetype pos = d.isEmpty() ? -1 : t.indexOf(d);
    if (pos < 0) return {};
    const QString v = t.left(pos);
    t.remove(0, pos + d.size());
    return v;
}

// Fields 11 and 12: the whole rest when no delimiter follows.
QString campoOuResto(QString& t, const QString& d) {
    const qsizetype pos = d.isEmpty() ? -1 : t.indexOf(d);
    if (pos < 0) return t;
    const QString v = t.left(pos);
    t.remove(0, pos + d.size());
    return v;
}

}  // namespace

namespace {

// The two status readers differ in the marker that ends the mode and in how
// many characters follow "SCAN=" and "NORMAL=" (k is the cut's addend).
TStatusNFCe lerStatus(const QString& retorno, const TStatusNFCe& anterior, const QString& fimModo, int kScan,
                      int kNormal, const std::function<void(const QString&, int&)>& modo) {
    // The markers are looked for in a fixed order, and each cut throws away everything before it,
    // so the reads cannot be rearranged. Each value is read before the cut that would remove it. A
    // value whose end marker is missing comes out empty.
    TStatusNFCe s;
    s.Modo = anterior.Modo;
    QString t = textoDeTrabalho(retorno);
    corta(t, QStringLiteral("AMBIENTE="), 8);
    s.Ambiente = limpa(antes(t, QStringLiteral("MODOATUAL")));
    corta(t, QStringLiteral("MODOATUAL="), 9);
    modo(limpa(antes(t, fimModo)), s.Modo);
    corta(t, QStringLiteral("SCAN="), kScan);
    s.SitScan = limpa(antes(t, QStringLiteral("NORMAL=")));
    corta(t, QStringLiteral("NORMAL="), kNormal);
    s.SitSefaz = limpa(antes(t, QString::fromUtf8("[Estatística]")));
    return s;
}

}  // namespace

TStatusNFCe ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& anterior) {
    // "SCAN=" has 5 characters and "NORMAL=" has 7, so 8 and 10 remove the marker and four more
    // characters.
    return lerStatus(retorno, anterior, QStringLiteral("NORMAL="), 8, 10, modoNFCe);
}

TStatusNFCe ValidarStatusNFeParametros(const QString& retorno, const TStatusNFCe& anterior) {
    // 17 and 19 remove the marker and thirteen more characters. The common names are tried first
    // and the ones below add modes 4 and 5; a name in neither list keeps the earlier mode.
    return lerStatus(retorno, anterior, QStringLiteral("SCAN="), 17, 19, [](const QString& m, int& modo) {
        modoNFCe(m, modo);
        if (m == u"SVCAN" || m == u"EPEC") modo = 4;
        else if (m == u"SVCRS") modo = 5;
    });
}

QString semSituacaoCupom(const QString& retorno) {
    const QString trecho = edoc::manager::trechoLegivel(retorno);
    return QString::fromUtf8("O Manager eDoc não devolveu a situação do documento na consulta: ") +
           (trecho.isEmpty() ? QStringLiteral("resposta vazia.") : QLatin1Char('"') + trecho + QLatin1Char('"'));
}

// Reads one consult line in the field order the query asks for, then settles the situation in
// three steps: the manager's word becomes a letter, the description may override it, and the final
// letter is described. "1|K|100|Autorizado|AUTORIZADA|" with the delimiter "|" gives protocol "1",
// key "K", code "100" and situation "A".
TRetornoManager lerRetornoConsultaCupom(const QString& retorno, const QString& d, double id_documento,
                                        const DescricaoSituacao& descricao,
                                        const std::function<void(const QString&)>& aviso) {
    TRetornoManager r;
    r.id_documento = id_documento;
    QString t = retorno;
    r.protocolo = campo(t, d);
    r.chaveAcesso = campo(t, d);
    // The last digit of an access key is its check digit.
    r.digitoChaveAcesso = r.chaveAcesso.isEmpty() ? QString() : r.chaveAcesso.right(1);
    r.codigoRetorno = campo(t, d);
    r.descricaoRetorno = campo(t, d);
    r.situacao = campo(t, d);
    r.eMailEnviado = campo(t, d);
    r.destinatariosEmail = campo(t, d);
    r.dataCancelamento = campo(t, d);
    r.dataAutorizacao = campo(t, d);
    r.numero_documento = campo(t, d);
    r.serie_documento = campoOuResto(t, d);
    r.protocoloCancelamento = campoOuResto(t, d);
    // The remainder is taken whole, so a delimiter inside the XML does not cut it.
    if (!t.trimmed().isEmpty()) r.xmlDestinatario = t;

    // Words not listed here, such as "REGISTRADA" or "ENVIADA", pass through unchanged, and
    // callers test for them by name.
    const QString sit = r.situacao.toUpper();
    if (sit == u"AUTORIZADA") r.situacao = QStringLiteral("A");
    else if (sit == u"CANCELADA") r.situacao = QStringLiteral("C");
    else if (sit == u"DENEGADA") r.situacao = QStringLiteral("G");
    else if (sit == u"REJEITADA" || sit == u"INUTILIZADA") r.situacao = QStringLiteral("D");

    const QString desc = r.descricaoRetorno.toUpper();
    // These texts outweigh the situation word. "REJEITADA" first gives "D", but with the
    // description "Duplicidade" it ends as "P", so the coupon is resolved and not treated as
    // editable. The search ignores case but not accents, hence the two spellings of "NAO CONSTA".
    static const char* const kProcessamento[] = {"INDEVIDO",
                                                 "EXISTE NFE JA AUTORIZADO",
                                                 "LOTE EM PROCESSAMENTO",
                                                 "DUPLICIDADE",
                                                 "INVALIDCONTENTTYPE",
                                                 "OPERATION TIMED OUT",
                                                 "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                                                 "NÃO CONSTA NA BASE DE DADOS DA SEFAZ",
                                                 "ENVIADA",
                                                 "ENVIADO"};
    bool aplicada = false;
    for (const char* texto : kProcessamento) {
        if (desc.contains(QString::fromUtf8(texto), Qt::CaseInsensitive)) {
            r.situacao = QStringLiteral("P");
            aplicada = true;
            break;
        }
    }
    // "NULL" is weaker evidence: it turns "D" or an empty situation into "P" but leaves situations
    // beginning with A, C or G alone.
    if (!aplicada && desc.contains(QLatin1String("NULL")) && !r.situacao.startsWith(u'A') &&
        !r.situacao.startsWith(u'C') && !r.situacao.startsWith(u'G'))
        r.situacao = QStringLiteral("P");

    // Done last, so that the description belongs to the final letter. A failed lookup costs only
    // the description: it is reported through aviso, if given, and the record is still returned.
    if (!r.situacao.isEmpty() && descricao) {
        try {
            r.descricaoSituacao = descricao(r.situacao);
        } catch (const std::exception& e) {
            if (aviso)
                aviso(QString::fromUtf8("Ocorreu o seguinte erro ao buscar a situação da NFCe:") +
                      QString::fromUtf8(e.what()));
            r.descricaoSituacao.clear();
        }
    }
    return r;
}

QString removerCDATA(const QString& texto) {
    QString t = texto;
    // The test includes the "<" that opens the XML, but only the nine characters of "<![CDATA["
    // are removed: "<![CDATA[<a/>]]>" ends as "<a/>". The cut is made at the start of the text,
    // where the wrapper is expected.
    if (t.toUpper().contains(QLatin1String("<![CDATA[<"))) t.remove(0, 9);
    const QString fim = QStringLiteral("\\linedelimiter]]>");
    // The longer ending goes first; removing "]]>" alone would leave "\linedelimiter" behind in
    // the XML.
    qsizetype i = t.indexOf(fim);
    if (i >= 0) t.remove(i, fim.size());
    i = t.indexOf(QLatin1String("]]>"));
    if (i >= 0) t.remove(i, 3);
    return t;
}

// The same steps on raw bytes, without decoding them.
QByteArray removerCDATA(const QByteArray& texto) {
    QByteArray t = texto;
    if (t.toUpper().contains("<![CDATA[<")) t.remove(0, 9);
    const QByteArray fim = "\\linedelimiter]]>";
    qsizetype i = t.indexOf(fim);
    if (i >= 0) t.remove(i, fim.size());
    i = t.indexOf("]]>");
    if (i >= 0) t.remove(i, 3);
    return t;
}

// Reads the consult line and, when the reply fits the contingency form in modo, replaces code,
// situation and description with that form's own. Any other modo returns the line as read.
TRetornoManager processarRetornoNFCe(const QString& retorno, const QString& delimitador, double id_documento, bool nfe,
                                     const QString& modo, const DescricaoSituacao& descricao,
                                     const std::function<void(const QString&)>& aviso) {
    TRetornoManager r;
    r.id_documento = id_documento;
    try {
        const QString u = retorno.toUpper();
        bool contingencia = false;
        // The evidence is searched for in the whole reply, not in one field, and differs by form.
        // "FSDA" and "Contingencia Offline" need none: the mode alone is enough.
        if (modo == u"FS-DA") contingencia = u.contains(QLatin1String("REGISTRADA")) && u.contains(QLatin1String("999"));
        else if (modo == u"DPEC")
            contingencia = u.contains(QLatin1String("DPEC")) && u.contains(QLatin1String("124")) &&
                           u.contains(QLatin1String("RECEBIDO"));
        else if (modo == u"OFFLINE") contingencia = u.contains(QLatin1String("REGISTRADA"));
        else if (modo == u"FSDA" || modo == u"Contingencia Offline") contingencia = true;

        const TRetornoManager lido = lerRetornoConsultaCupom(retorno, delimitador, id_documento, descricao, aviso);
        r.protocolo = lido.protocolo;
        r.chaveAcesso = lido.chaveAcesso;
        r.digitoChaveAcesso = lido.digitoChaveAcesso;
        r.codigoRetorno = lido.codigoRetorno;
        r.descricaoRetorno = lido.descricaoRetorno;
        r.situacao = lido.situacao;
        r.descricaoSituacao = lido.descricaoSituacao;
        r.eMailEnviado = lido.eMailEnviado;
        r.destinatariosEmail = lido.destinatariosEmail;
        r.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        r.dataCancelamento = lido.dataCancelamento;
        r.dataAutorizacao = lido.dataAutorizacao;
        r.serie_documento = lido.serie_documento;
        r.numero_documento = lido.numero_documento;
        r.xmlDestinatario = lido.xmlDestinatario;

        if (contingencia) {
            if (modo == u"FS-DA") r.codigoRetorno = QStringLiteral("999");
            else if (modo == u"DPEC") r.codigoRetorno = QStringLiteral("124");
            else if (modo == u"OFFLINE") {
                // "R" is one of the situations that desfechoEnvio accepts as registered when the
                // form is not 1.
                r.situacao = QStringLiteral("R");
                r.descricaoSituacao = QString::fromUtf8("Em Digitação");
            } else if (r.situacao != u"REGISTRADA") {
                r.situacao = QStringLiteral("P");
                r.descricaoSituacao = QStringLiteral("Processamento");
            }
            r.descricaoRetorno = QString::fromUtf8(nfe ? "NFe emitida em Contingência " : "NFCe emitida em Contingência ") + modo;
            r.descricaoFormaEmissao = modo;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
             QString::fromUtf8(e.what()))
                .toStdString());
    }
    return r;
}

// Splits at semicolons, trims the parts and drops blank ones: "a; ;b" gives "a" and "b". Each pass
// removes at least one character, so the loop ends.
QStringList motivosContingencia(const QString& texto) {
    QStringList itens;
    QString s = texto;
    while (!s.trimmed().isEmpty()) {
        const qsizetype pos = s.indexOf(u';');
        const QString parte = pos < 0 ? s : s.left(pos);
        if (!parte.trimmed().isEmpty()) itens << parte.trimmed();
        s.remove(0, pos < 0 ? s.size() : pos + 1);
    }
    return itens;
}

// For an NFC-e, code 150 gets its own wording, which says that the authorisation came after the
// deadline.
QString textoAutorizacao(const TRetornoManager& r, bool nfe) {
    if (nfe) return QStringLiteral("Autorizado o uso da NFe");
    return r.codigoRetorno == u"150" ? QString::fromUtf8("Autorizado o uso da NFCe, Autorização Fora Do Prazo")
                                     : QStringLiteral("Autorizado o uso da NFCe");
}

// An emission type outside these three gives an empty string.
QString modoManagerNFCe(const QString& tipoEmissao) {
    if (tipoEmissao == u"1") return QStringLiteral("1");
    if (tipoEmissao == u"5") return QStringLiteral("FSDA");
    if (tipoEmissao == u"9") return QStringLiteral("10");
    return {};
}

// Only "FS-DA" is spelled differently for the manager; other modes pass unchanged.
QString modoManagerNFe(const QString& modo) { return modo == u"FS-DA" ? QStringLiteral("FSDA") : modo; }

}  // namespace edoc::pdv
