/*
 * Creates and destroys the two global data modules; creating first destroys any existing pair.
 */
#include "data/DataModules.h"

#include "data/uDmodul.h"
#include "data/uDmodulKres.h"

void createDataModules()
{
    destroyDataModules();
    dModulKres = new TdModulKres;
    dmodul = new Tdmodul(&dModulKres->db);
}

void destroyDataModules()
{
    delete dmodul;
    dmodul = nullptr;
    delete dModulKres;
    dModulKres = nullptr;
}
