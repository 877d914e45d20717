#pragma once
// Framework-wide state that the base forms keep: the name of the form shown
// last and whether a base form was created.

#include <QString>

QString NomeFormAtual();
void RegistraFormAtual(const QString& nome);
void LimpaFormAtual();

bool FormCriado();
void MarcaFormCriado();
