#pragma once

class DataGrid;

// The columns every list of cash rows shows (the cash book and the lists read
// from it), with the filter row and the footer count and sum. The rows carry
// their type's name as ISLEMADI.
void addCashRowColumns(DataGrid *grid);
