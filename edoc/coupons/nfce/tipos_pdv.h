#pragma once
// The records and enumerations of the point-of-sale coupons.

#include "edoc/shared/gerenciador_edoc.h"  // TTipoEnvioNFCe, TTipoConexao, TNFCe

#include <QString>
#include <QStringList>

// The manager's service status. Modo: 0 normal, 1 FS-DA, 2 DPEC, 3 SCAN, and
// for the NF-e status 4 SVC-AN or EPEC, 5 SVC-RS.
struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;
};

// Who calls: the point of sale, the e-document console, a sending thread.
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };
