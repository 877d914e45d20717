#pragma once
// Readers of the manager's coupon replies: the service status, the consult
// line of a coupon, the CDATA wrapper and the contingency adjustments. Pure
// functions: a missing marker or field leaves its value empty.

#include "edoc/coupons/nfce/tipos_pdv.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace edoc::pdv {

// The words of a situation letter; may throw (the caller's look-up).
using DescricaoSituacao = std::function<QString(const QString&)>;

// The NFC-e status reply; `Modo` starts from `anterior`'s.
TStatusNFCe ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& anterior = {});
// The NF-e status reply (its mode table adds SVCAN/EPEC 4 and SVCRS 5).
TStatusNFCe ValidarStatusNFeParametros(const QString& retorno, const TStatusNFCe& anterior = {});

// One consult reply into a return record, with the coupon situation rules.
// An error of `descricao` goes to `aviso` and leaves descricaoSituacao empty.
TRetornoManager lerRetornoConsultaCupom(const QString& retorno, const QString& delimitador, double id_documento,
                                        const DescricaoSituacao& descricao,
                                        const std::function<void(const QString&)>& aviso = {});

// The text without the manager's CDATA wrapper.
QString removerCDATA(const QString& texto);
// What the tape says of a consult reply that names no situation (empty or
// not a consult): the reply itself, shown printable.
QString semSituacaoCupom(const QString& retorno);
QByteArray removerCDATA(const QByteArray& texto);

// A send or resolve reply read with the contingency adjustments of `modo`
// ("FS-DA", "DPEC", "OFFLINE", "FSDA", "Contingencia Offline"). A failure
// throws "Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r..."
TRetornoManager processarRetornoNFCe(const QString& retorno, const QString& delimitador, double id_documento, bool nfe,
                                     const QString& modo, const DescricaoSituacao& descricao,
                                     const std::function<void(const QString&)>& aviso = {});

// The ";"-separated contingency reasons, each trimmed, empty parts left out.
QStringList motivosContingencia(const QString& texto);

// The text the consult by key gives an authorised document.
QString textoAutorizacao(const TRetornoManager& r, bool nfe);

// The terminals' NFC-e mode value of an emission type: "1", "FSDA", "10" or empty.
QString modoManagerNFCe(const QString& tipoEmissao);
// The NF-e mode value of a mode name: "FS-DA" gives "FSDA", the rest passes.
QString modoManagerNFe(const QString& modo);

}  // namespace edoc::pdv
