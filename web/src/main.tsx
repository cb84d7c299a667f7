import { render } from 'preact';
import './styles/tokens.css';
import './styles/base.css';
import './styles/pieces.css';
import { App } from './app/App';
import { ServicesContext } from './app/services';
import { startServices } from './app/startServices';
import { WIDGET_DEFAULTS } from './widgets/registry';

// Evaluating the bundle, starting the services (the stored settings read, the agent looked
// for) and the first render are each a task of their own: together they would be one long
// task in a new tab on a slow machine, apart none is.
setTimeout(() => {
  const services = startServices(WIDGET_DEFAULTS);
  setTimeout(() =>
    render(
      <ServicesContext.Provider value={services}>
        <App />
      </ServicesContext.Provider>,
      document.getElementById('app')!,
    ),
  );
});
