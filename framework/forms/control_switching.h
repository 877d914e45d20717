#pragma once
// Switching a screen's controls between editable and read-only, and laying a
// toolbar out by the tags of its buttons. Rules go by component kind, exactly.

class QWidget;
class TToolBar;

// Edit-like controls (edits, memos, date and numeric edits, combo and look-up
// boxes): editable makes them enabled, writable, a tab stop and white;
// read-only makes them read-only and of the menu colour, without a tab stop
// except memos, their enabled state unchanged. Other controls are left alone.
void HabilitaEdicaoControle(QWidget* controle, bool editavel);
// HabilitaEdicaoControle with the flag reduced to its low seven bits.
void HabilitaCampo(QWidget* controle, int habilita);
// The direct controls of a container: a container of more than one control
// recursively, edit-like controls through HabilitaEdicaoControle, buttons,
// radio groups and check boxes enabled only when the flag is exactly 1.
void HabilitaEdicaoControles(QWidget* container, int flag);
// Every control inside a container, recursively: edits by their read-only
// state, other edits, buttons, radio groups, check boxes, date and numeric
// edits, look-up boxes and banded grids by their enabled state.
void HabilitaControles(QWidget* container, bool habilita);
// Puts the visible controls bearing the tags 0, 1, 2 ... first on the bar, in
// tag order (the first control of each tag); the others follow as they were.
void OrdenaBotoesBarra(TToolBar* barra);
