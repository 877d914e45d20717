// Readers of the document manager's replies. None reads past the text: a
// missing marker, field or a short key leaves its value empty.
#pragma once

#include "framework/routines/edoc_records.h"

#include <QString>

#include <functional>

namespace edoc::manager {

// The tab a reply is read for: the CT-e and trip tabs keep "</cteProc>", the
// MDF-e tab reads the closing fields, the NF-S-e tab keeps the situation word.
enum class AbaRetorno { NFe, CTe, MDFe, NFSe };

// The reply holds "EXCEPTION" in any case.
bool ehRetornoErro(const QString& retorno);
// The first `maximo` characters of a reply as a log line can show them:
// line breaks and tabs as blanks, every other control character as "?".
QString trechoLegivel(const QString& retorno, int maximo = 80);
// A reply no reader can take: empty or blank, or holding control characters
// (but line breaks and tabs) or bytes that are no text.
bool respostaIlegivel(const QString& retorno);
// What a log line says of such a reply: who answered (`servico`, "O Manager
// eDoc"), to what (`pedido`, "ao envio da NFC-e") at which path, that nothing
// was recorded, and the reply made printable.
QString textoRespostaIlegivel(const QString& servico, const QString& pedido, const QString& caminho,
                              const QString& retorno);
// The text an error reply raises: its second field, a blank and the rest.
QString mensagemRetornoErro(const QString& retorno, const QString& delimitador);
// Throws ErroManager with that text when the reply is an error reply.
void validaException(const QString& retorno, const QString& delimitador);

// The reply less its first 9 characters, cut after "</cteProc>" (cte) or "</nfeProc>".
QString extrairXmlProc(const QString& texto, bool cte);

// One consult line into `retorno` (emptied first, `id_documento` set).
// `descricaoSituacao` gives the words of a situation code (not on the NF-S-e
// tab). A failure throws ErroManager "Atenção! O Manager eDoc encontrou
// problemas com este documento! Verifique! \r..." with `retorno` as far as it got.
void lerRetornoConsulta(const QString& linha, const QString& delimitador, double id_documento, AbaRetorno aba,
                        const std::function<QString(const QString&)>& descricaoSituacao, TRetornoManager& retorno);

// The service-status reply: environment, mode, SCAN and SEFAZ texts.
struct StatusServico {
    QString ambiente;
    QString modo;
    QString scan;
    QString sefaz;
};
// Both refuse, with ErroManager, a reply that is no status (see exigeStatus).
StatusServico lerStatusServico(const QString& retorno);
// A status reply names the environment and the mode ("AMBIENTE=", "MODOATUAL=");
// any other reply ({"ok":true}, an error page) throws ErroManager, but for
// the manager's own "EXCEPTION|…", which its readers tell.
void exigeStatus(const QString& retorno);
// The CT-e status reply read step by step from one text; the mode is the
// first word among NORMAL, FSDA, SVCRS and SVCSP of its first ten characters.
StatusServico lerStatusServicoCTe(const QString& retorno);
// The CT-e list's index for that mode as written ("Normal", "FSDA", "SVCRS", "SVCSP"); -1 keeps it.
int indiceModoStatusCTe(const QString& modo);
// Index of `comboModo` for a status reply's mode (case as written), -1 to keep it.
int indiceModoStatus(const QString& modo);
// The same for the mode read when the console opens (any case).
int indiceModoManager(const QString& modo);
// The value of "ModoOperacao" among the reply's name=value lines; null when absent.
QString modoOperacao(const QString& retorno);
// A mode-change reply: the text after its first delimiter, trimmed.
QString textoModo(const QString& retorno, const QString& delimitador);
// "Atenção! " + 43 characters from "CERTIFICADO VENCIDO EM" (any case); empty without it.
QString avisoCertificadoVencido(const QString& retorno);

}  // namespace edoc::manager
