#pragma once
// The EPEC watch of both consoles and the company's FS-DA permission with
// the marking of the FS-DA item of a mode list.

#include <QString>

class TComboBox;
class TQuery;
class TTimer;

namespace edoc {

inline constexpr int kIntervaloStandByDesign = 60000;  // ms; the design interval of TimerStandBy

// Switches the watch: Q_Parametros (the console's company parameters with
// ativa_controle_epec and controle_epec_intervalo, parameter codigo_empresa)
// is opened for the company of `datasetAtual` when closed. With the control
// active and no interval: the warning, the timer off and a silent abort.
void HabilitarControleContingenciaEPEC(TQuery& Q_Parametros, TQuery* datasetAtual, TTimer& TimerStandBy,
                                       bool Habilitar);

// nvl(permite_contigencia_FSDA,1) = 1 in the company's sales parameters; no row: false.
bool permiteContingenciaFSDA(double codigoEmpresa);

// Marks the item disabled once (attached number 1, " (Desabilitado)"), only
// while FS-DA is not permitted; the selected item leaves the list without a
// fallback index (Tag -1).
void desabilitarItemModo(TComboBox* lista, int indice, bool desabilitar, bool vPermiteContigenciaFSDA);
bool itemModoDesabilitado(const TComboBox* lista, int indice);
// The list's Tag: the index to fall back to.
int tagLista(const TComboBox* lista);
void defineTagLista(TComboBox* lista, int tag);

}  // namespace edoc
