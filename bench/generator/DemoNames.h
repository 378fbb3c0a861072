#pragma once

#include <QStringList>

// Word lists for a believable Turkish school: common given names and surnames,
// neighbourhoods, streets, towns and occupations.
namespace DemoNames {
const QStringList &maleNames();
const QStringList &femaleNames();
const QStringList &surnames();
const QStringList &neighbourhoods();
const QStringList &streets();
const QStringList &towns();
const QStringList &occupations();
const QStringList &graduations();
const QStringList &schools();
const QStringList &references();
const QStringList &documents();
const QStringList &absenceReasons();
const QStringList &classNames();
const QStringList &relatives();     // the person to call: "Anneanne", "Teyze", ...
const QStringList &districts();     // of the population register
const QStringList &taxOffices();
const QStringList &foods();
const QStringList &hobbies();
const QStringList &fears();
const QStringList &illnesses();     // chronic illnesses and allergens
}
