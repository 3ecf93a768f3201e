#pragma once
// A fake another package's tests would like to use.
